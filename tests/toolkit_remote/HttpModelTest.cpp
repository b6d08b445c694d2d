// The HTTP model against a loopback server: what each kind of answer tells the delegate, the
// request its overrides describe, and a model kept alive by its request alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "PictureServer.h"
#include "engine/platform/HttpResponse.h"
#include "toolkit/SPHTTPModel.h"
#include "toolkit/SPHTTPModelDelegate.h"

namespace {

// Keeps every answer in order, and the model that reported last, so that a test can check both the
// outcome and the sender.
struct RecordingDelegate : SPHTTPModelDelegate {
  void httpModelDidReceive(SPHTTPModel* model, const std::string& body) override {
    received.push_back(body);
    last = model;
  }
  void httpModelDidFail(SPHTTPModel* model, const std::string& message) override {
    failures.push_back(message);
    last = model;
  }
  std::vector<std::string> received;
  std::vector<std::string> failures;
  SPHTTPModel* last = nullptr;
};

// Feeds the request from its fields through the three overrides. The object returned by create is
// autoreleased: whoever needs it beyond the current frame must hold a reference.
class ServerModel : public SPHTTPModel {
 public:
  static ServerModel* create(std::string url, engine::HttpMethod method, std::string params) {
    auto* model = engine::createAutoreleased<ServerModel>();
    model->_url = std::move(url);
    model->_method = method;
    model->_params = std::move(params);
    return model;
  }
  std::string getUrl() override { return _url; }
  engine::HttpMethod getRequestType() override { return _method; }
  std::string getParams() override { return _params; }

 private:
  std::string _url;
  engine::HttpMethod _method = engine::HttpMethod::Post;
  std::string _params;
};

using HttpModelTest = GameTest;

TEST_F(HttpModelTest, EachAnswerReachesTheDelegateAsItDeserves) {
  PictureServer server;
  const struct {
    std::string url;
    engine::HttpMethod method;
    std::string params;
    bool received;
    // Only the start of the message is compared, because further detail may follow it, as after
    // the parsing error.
    std::string message;  // of a failure
  } rows[] = {
      {server.url("/json"), engine::HttpMethod::Post, "a=1", true, ""},
      {server.url("/json"), engine::HttpMethod::Get, "", true, ""},
      {server.url("/broken"), engine::HttpMethod::Get, "", false, "error parsing data, "},
      {server.url("/failing"), engine::HttpMethod::Get, "", false,
       "error receiving data, msg : server trouble"},
      {PictureServer::refusedUrl(), engine::HttpMethod::Get, "", false,
       "error receiving data, check response data"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    RecordingDelegate delegate;
    // The wait below runs frames, which empty the autorelease pool, and the document is read after
    // the answer. The reference keeps the model alive until then.
    engine::RefPtr<ServerModel> model = ServerModel::create(row.url, row.method, row.params);
    model->setDelegate(&delegate);
    EXPECT_FALSE(model->getDidGetResponse());
    model->performDataRequest();
    // The flag is set by failures as well, so the wait ends for each row whether the answer is
    // good or bad.
    ASSERT_TRUE(awaitAnswers([&] { return model->getDidGetResponse(); }));
    EXPECT_EQ(delegate.last, model.get());
    if (row.received) {
      ASSERT_EQ(delegate.received.size(), 1u);
      EXPECT_TRUE(delegate.failures.empty());
      const rapidjson::Document& document = model->getDocument();
      ASSERT_TRUE(document.IsObject());
      EXPECT_TRUE(document["ok"].GetBool());
      EXPECT_STREQ(document["method"].GetString(), row.method == engine::HttpMethod::Post ? "POST" : "GET");
      // The server echoes the request body, which shows that the parameters really were sent:
      // "a=1" for the POST and nothing for the GET.
      EXPECT_EQ(document["body"].GetString(), row.params);
    } else {
      EXPECT_TRUE(delegate.received.empty());
      ASSERT_EQ(delegate.failures.size(), 1u);
      // A reverse search limited to position 0 is a test for a prefix.
      EXPECT_EQ(delegate.failures[0].rfind(row.message, 0), 0u) << delegate.failures[0];
    }
  }
}

TEST_F(HttpModelTest, ARequestKeepsItsModelAliveUntilItsAnswer) {
  PictureServer server;
  RecordingDelegate delegate;
  ServerModel* model = ServerModel::create(server.url("/json"), engine::HttpMethod::Get, "");
  model->setDelegate(&delegate);
  model->performDataRequest();
  frames(1);  // the frame's pool lets go of the model: only the request holds it now
  // The wait watches the delegate and not the model, because the model may be gone once its
  // request has been answered.
  ASSERT_TRUE(awaitAnswers([&] { return !delegate.received.empty(); }));
  // Only the address is compared; the pointer must not be followed any more.
  EXPECT_EQ(delegate.last, model);
}

TEST(HttpModelDefaults, AModelWithoutOverridesPostsNothingToThePlaceholder) {
  // Built on the stack without a game around it, as no request is sent here.
  SPHTTPModel model;
  EXPECT_EQ(model.getUrl(), SPHTTPModel::kDefaultUrl);
  EXPECT_EQ(model.getParams(), "");
  EXPECT_EQ(model.getRequestType(), engine::HttpMethod::Post);
  EXPECT_EQ(model.getDelegate(), nullptr);
  // Without a delegate an answer only marks the response.
  model.didReceiveData(engine::HttpResponse());
  EXPECT_TRUE(model.getDidGetResponse());
}

}  // namespace
