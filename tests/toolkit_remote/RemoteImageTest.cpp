// Remote images against a loopback server: one download per URL with the cache, one per
// image without it, and failures (no picture, an error status, too big, no server, not a web
// address) that leave the sprite as it was and the helper holding nothing for them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "PictureServer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "toolkit/SPHTTPRequestHelper.h"
#include "toolkit/SPURLImage.h"
#include "toolkit/SPURLImageDelegate.h"

namespace {

// Keeps one entry per call, so the length of loaded is the number of notifications. The pointers
// own nothing and are fit for comparing while an image still holds the texture.
struct CountingDelegate : SPURLImageDelegate {
  void urlImageDidLoadTexture(engine::Texture2D* texture) override { loaded.push_back(texture); }
  std::vector<engine::Texture2D*> loaded;
};

class RemoteImageTest : public GameTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and, in TearDown, taken down last, so the placeholder is
    // created and released within its lifetime.
    GameTest::SetUp();
    placeholder = engine::Texture2D::createWithImage(engine::Image(2, 2, engine::Color4B(0, 200, 0, 255)));
  }
  void TearDown() override {
    // Sprites go before the helper and the placeholder, so the references they hold on textures
    // are dropped while the base fixture is still up.
    images.clear();
    helper.reset();
    placeholder.reset();
    GameTest::TearDown();
  }

  /// A sprite showing the placeholder, kept alive by the test.
  SPURLImage* newImage() {
    SPURLImage* image = SPURLImage::create();
    image->setTexture(placeholder.get());
    // The sprite is never added to a scene, so this reference is what carries it through the
    // frames a test runs while waiting.
    images.emplace_back(image);
    return image;
  }

  // Samples one corner pixel, which is enough to tell the pictures apart. Without a texture it
  // returns a default colour, so a missing picture ends in a failed comparison and not in a null
  // dereference.
  static engine::Color4B colourOf(const SPURLImage* image) {
    return image->getTexture() ? image->getTexture()->getImage().getPixel(0, 0) : engine::Color4B();
  }

  PictureServer server;
  // Built anew with the fixture for each test, so the cache, the waiting list and the download
  // marks start empty.
  std::shared_ptr<SPHTTPRequestHelper> helper = std::make_shared<SPHTTPRequestHelper>();
  engine::RefPtr<engine::Texture2D> placeholder;
  std::vector<engine::RefPtr<SPURLImage>> images;
};

TEST_F(RemoteImageTest, TwoImagesOfOneUrlDownloadItOnceWithCachingOn) {
  const std::string url = server.url("/picture.png");
  SPURLImage* first = newImage();
  SPURLImage* second = newImage();
  CountingDelegate delegate;
  // The delegate sits on the second sprite, the one that joins a download already under way, to
  // show that joining still brings its own notification.
  second->setDelegate(&delegate);
  helper->loadImageFromURL(url, first);
  helper->loadImageFromURL(url, second);
  // No frame has run since the two requests, so the answer is still outstanding: one download is
  // marked and two sprites wait for it.
  EXPECT_TRUE(helper->isDownloading(url));
  EXPECT_EQ(helper->getWaitingCount(), 2u);

  ASSERT_TRUE(awaitAnswers([&] { return first->isLoaded() && second->isLoaded(); }));
  EXPECT_EQ(server.hits("/picture.png"), 1);
  EXPECT_EQ(first->getTexture(), second->getTexture()) << "one texture for both";
  EXPECT_EQ(colourOf(first), PictureServer::kPictureColour);
  // The content size is in points; multiplying by the content scale gives the picture's width in
  // pixels.
  EXPECT_EQ(first->getContentSize().width * contentScale(), PictureServer::kPictureWidth);
  EXPECT_EQ(helper->getWaitingCount(), 0u) << "served images leave the waiting list";
  EXPECT_FALSE(helper->isDownloading(url));
  EXPECT_EQ(helper->getCachedCount(), 1u);
  ASSERT_EQ(delegate.loaded.size(), 1u);
  EXPECT_EQ(delegate.loaded[0], second->getTexture());
  EXPECT_EQ(first->getUrl(), url);

  // A later image of the URL is served from the cache at once.
  SPURLImage* third = newImage();
  helper->loadImageFromURL(url, third);
  // Checked before another frame runs, so a cache hit has to set the texture inside the call
  // itself.
  EXPECT_TRUE(third->isLoaded());
  EXPECT_EQ(third->getTexture(), first->getTexture());
  // Gives a needless second request time to reach the server before the hit count is read again.
  frames(5);
  EXPECT_EQ(server.hits("/picture.png"), 1);

  helper->clearCachedDownloads();
  EXPECT_EQ(helper->getCachedCount(), 0u);
  // The sprites still hold the texture at this point, so the null shows that the lookup goes by
  // the cache and not by textures that are still alive.
  EXPECT_EQ(helper->getCachedTexture(url), nullptr);
}

TEST_F(RemoteImageTest, CachingOffDownloadsForEachImageAndKeepsNoTexture) {
  // Has to come before the requests, because sharing one download per URL is what this setting
  // turns off.
  helper->setCacheDownloads(false);
  const std::string url = server.url("/picture.png");
  SPURLImage* first = newImage();
  SPURLImage* second = newImage();
  helper->loadImageFromURL(url, first);
  helper->loadImageFromURL(url, second);
  ASSERT_TRUE(awaitAnswers([&] { return first->isLoaded() && second->isLoaded(); }));
  EXPECT_EQ(server.hits("/picture.png"), 2);
  // Both sprites show the same picture, but each answer was made into a texture of its own.
  EXPECT_NE(first->getTexture(), second->getTexture());
  EXPECT_EQ(helper->getCachedCount(), 0u);
  EXPECT_EQ(helper->getWaitingCount(), 0u);
  frames(1);  // the frame's autorelease pool lets go of what the answer made
  // A count of 2 here would mean that the helper or the finished request still keeps the texture.
  EXPECT_EQ(first->getTexture()->getReferenceCount(), 1u) << "only the sprite holds its texture";
}

TEST_F(RemoteImageTest, FailedDownloadsLeaveTheSpritesAsTheyWereAndReleaseThem) {
  // Each row ends a download in a different way, yet the checks in the loop are the same for the
  // four of them.
  const struct {
    const char* what;
    std::string url;
  } rows[] = {
      {"a body that is no picture", server.url("/text")},
      {"an error status", server.url("/missing")},
      {"a body over the cap", server.url("/huge")},
      {"a refused port", PictureServer::refusedUrl()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    SPURLImage* first = newImage();
    SPURLImage* second = newImage();
    helper->loadImageFromURL(row.url, first);
    helper->loadImageFromURL(row.url, second);
    // Waits for the download mark to go, not for isLoaded(), because a failed image does not
    // become loaded and the wait would run out.
    ASSERT_TRUE(awaitAnswers([&] { return !helper->isDownloading(row.url); }));
    // Both sprites are checked, the one that started the download and the one that joined it,
    // since a failure has to release the whole group.
    for (SPURLImage* image : {first, second}) {
      EXPECT_FALSE(image->isLoaded());
      EXPECT_EQ(image->getTexture(), placeholder.get());
      EXPECT_FALSE(helper->isWaiting(image)) << "given up, not kept waiting";
    }
    EXPECT_EQ(helper->getCachedCount(), 0u);
  }
  // The mark is gone, so the next request of a failed URL is sent again.
  const int before = server.hits("/text");
  SPURLImage* again = newImage();
  helper->loadImageFromURL(server.url("/text"), again);
  ASSERT_TRUE(awaitAnswers([&] { return !helper->isDownloading(server.url("/text")); }));
  EXPECT_EQ(server.hits("/text"), before + 1);
}

TEST_F(RemoteImageTest, OnlyWebAddressesAreFetched) {
  // Covers other schemes and a bare file name with no scheme at all.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/picture.png", "picture.png", ""}) {
    SCOPED_TRACE(url);
    SPURLImage* image = newImage();
    helper->loadImageFromURL(url, image);
    // Checked straight after the call: the address is turned down at once, without an entry in the
    // waiting list or a download mark.
    EXPECT_FALSE(helper->isWaiting(image));
    EXPECT_FALSE(helper->isDownloading(url));
    // A few frames let a late answer show itself, if a request had been sent after all.
    frames(3);
    EXPECT_FALSE(image->isLoaded());
    EXPECT_EQ(image->getTexture(), placeholder.get());
  }
}

TEST_F(RemoteImageTest, AnImagePointedElsewhereShowsItsNewPictureNotTheEarlierAnswer) {
  SPURLImage* image = newImage();
  helper->loadImageFromURL(server.url("/picture.png"), image);
  // Points the same sprite at a second URL while the first download is still running, so two
  // answers arrive for one sprite.
  helper->loadImageFromURL(server.url("/other.png"), image);
  // Waits for both downloads, whichever ends first, so the earlier URL's answer has had its chance
  // to overwrite the new picture.
  ASSERT_TRUE(awaitAnswers([&] {
    return !helper->isDownloading(server.url("/picture.png")) &&
           !helper->isDownloading(server.url("/other.png"));
  }));
  EXPECT_TRUE(image->isLoaded());
  EXPECT_EQ(colourOf(image), PictureServer::kOtherColour);
  EXPECT_EQ(helper->getCachedCount(), 2u) << "the earlier picture is still cached for others";
}

TEST_F(RemoteImageTest, APrefetchFillsTheCacheForLaterImages) {
  const std::string url = server.url("/other.png");
  // Without an image there is no sprite to watch, so the test waits for the texture to appear in
  // the cache.
  helper->loadImageFromURL(url);
  ASSERT_TRUE(awaitAnswers([&] { return helper->getCachedTexture(url) != nullptr; }));
  SPURLImage* image = newImage();
  helper->loadImageFromURL(url, image);
  EXPECT_TRUE(image->isLoaded());
  // Still one hit: the prefetch made it, and the sprite was served from the cache.
  EXPECT_EQ(server.hits("/other.png"), 1);
}

}  // namespace
