// Stored documents: creation of a missing file, damaged and non-object files, the compact
// stored text, files that cannot be written, and saves cut short by a killed process.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "StoreFixture.h"
#include "progression/SPEncryption.h"
#include "progression/SPFileModel.h"

namespace {

// A concrete document as the game's own documents make them: name and cipher set first.
class TestDocument : public SPFileModel {
 public:
  TestDocument(const std::string& name, bool enciphered) {
    fileName = name;
    encrypted = enciphered;
    preload();
  }
  rapidjson::Document& doc() { return document; }
  bool isEncrypted() const { return encrypted; }
};

engine::RefPtr<TestDocument> load(const std::string& name, bool enciphered) {
  return adopt(new TestDocument(name, enciphered));
}

bool allLetters(const std::string& text) {
  if (text.size() % 16 != 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i % 2 == 0 ? (c < 'K' || c > 'Z') : (c < 'A' || c > 'P')) return false;
  }
  return true;
}

using StoredDocument = StoreTest;

TEST_F(StoredDocument, MissingFileIsCreatedHoldingAnEmptyObject) {
  for (bool enciphered : {false, true}) {
    SCOPED_TRACE(enciphered ? "enciphered" : "plain");
    const std::string name = enciphered ? "knifedsaljdnz1" : "plain_doc";
    ASSERT_FALSE(fileExists(name));
    auto model = load(name, enciphered);
    EXPECT_TRUE(model->doc().IsObject());
    EXPECT_EQ(model->doc().MemberCount(), 0u);
    EXPECT_EQ(readFile(name), enciphered ? SPEncryption::encryptString("{}") : "{}");
  }
  EXPECT_EQ(logged("invalida data"), 0);
}

TEST_F(StoredDocument, BaseConstructorLoadsPlainText) {
  writeFile("settings.json", "{\"volume\":3}");
  auto model = adopt(new SPFileModel("settings.json"));
  EXPECT_EQ(model->getFileName(), "settings.json");
  EXPECT_EQ(model->getFilePath(), dataDir + "settings.json");
  model->save();
  EXPECT_EQ(readFile("settings.json"), "{\"volume\":3}");
}

TEST_F(StoredDocument, EmptyFileNameLoadsNothing) {
  auto model = load("", true);
  EXPECT_EQ(logged("Yo forgot to set file name"), 1);
  EXPECT_TRUE(model->doc().IsObject());
  for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
    // Only the settings store lives here; no document file was made.
    EXPECT_EQ(entry.path().filename().string().rfind("UserDefault.sqlite", 0), 0u) << entry.path();
  }
}

TEST_F(StoredDocument, NonObjectTextsResetToAnEmptyObject) {
  const std::string valid = SPEncryption::encryptString("{\"purchased\":[1000,1001]}");
  const struct {
    const char* what;
    bool enciphered;
    std::string stored;
  } cases[] = {
      {"enciphered array", true, SPEncryption::encryptString("[1,2,3]")},
      {"enciphered number", true, SPEncryption::encryptString("42")},
      {"enciphered string", true, SPEncryption::encryptString("\"text\"")},
      {"enciphered broken object", true, SPEncryption::encryptString("{\"a\":")},
      {"enciphered object with trailing text", true, SPEncryption::encryptString("{} {}")},
      {"letters cut short", true, valid.substr(0, 20)},
      {"letters cut inside the first block", true, valid.substr(0, 9)},
      {"plain JSON read as enciphered", true, "{\"a\":1}"},
      {"empty file", true, ""},
      {"binary junk", true, std::string("\x00\xFF\x80junk\x01", 8)},
      {"plain array", false, "[{}]"},
      {"plain null", false, "null"},
      {"plain garbage", false, "not json at all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logLines.clear();
    writeFile("doc", c.stored);
    auto model = load("doc", c.enciphered);
    EXPECT_EQ(logged("invalida data"), 1);
    EXPECT_TRUE(model->doc().IsObject());
    EXPECT_EQ(model->doc().MemberCount(), 0u);
    EXPECT_EQ(readFile("doc"), c.stored) << "loading must not rewrite the file";
  }
}

TEST_F(StoredDocument, SaveWritesCompactTextInStoredOrder) {
  const std::string expected = "{\"zeta\":1,\"alpha\":[1000,1001],\"mid\":{\"k\":\"v\"},\"b\":true}";
  for (bool enciphered : {false, true}) {
    SCOPED_TRACE(enciphered ? "enciphered" : "plain");
    const std::string name = enciphered ? "doc_e" : "doc_p";
    {
      auto model = load(name, enciphered);
      auto& allocator = model->getAllocator();
      rapidjson::Document& d = model->doc();
      d.AddMember("zeta", 1, allocator);
      rapidjson::Value list(rapidjson::kArrayType);
      list.PushBack(1000, allocator).PushBack(1001, allocator);
      d.AddMember("alpha", list, allocator);
      rapidjson::Value inner(rapidjson::kObjectType);
      inner.AddMember("k", "v", allocator);
      d.AddMember("mid", inner, allocator);
      d.AddMember("b", true, allocator);
      model->save();
    }
    const std::string stored = readFile(name);
    if (enciphered) {
      EXPECT_TRUE(allLetters(stored));
      EXPECT_EQ(stored, SPEncryption::encryptString(expected));
    } else {
      EXPECT_EQ(stored, expected);
    }
    auto again = load(name, enciphered);
    ASSERT_TRUE(again->doc().HasMember("alpha"));
    EXPECT_EQ(again->doc()["alpha"].Size(), 2u);
    EXPECT_EQ(again->doc()["alpha"][1].GetInt(), 1001);
    EXPECT_EQ(again->doc().MemberBegin()->name.GetString(), std::string("zeta"));
  }
  EXPECT_EQ(logged("invalida data"), 0);
}

// The cipher keeps 7-bit text only: characters beyond it are stored as escapes, so that what a
// save writes always loads back.
TEST_F(StoredDocument, TextBeyondAsciiIsStoredAsEscapesAndReadsBack) {
  writeFile("doc", SPEncryption::encryptString("{\"name\":\"\\u00e9t\\u00e9 \\u2603\"}"));
  auto model = load("doc", true);
  ASSERT_TRUE(model->doc().HasMember("name"));
  const std::string name = model->doc()["name"].GetString();
  EXPECT_EQ(name, "\xc3\xa9t\xc3\xa9 \xe2\x98\x83");
  model->save();
  EXPECT_EQ(SPEncryption::decryptString(readFile("doc")), "{\"name\":\"\\u00E9t\\u00E9 \\u2603\"}");
  EXPECT_EQ(load("doc", true)->doc()["name"].GetString(), name);
  EXPECT_EQ(logged("invalida data"), 0);
}

// A number is read exactly, so saving again writes it unchanged (read the fast way, a long one
// came back an ulp off and drifted with every save).
TEST_F(StoredDocument, NumbersSurviveEverySaveUnchanged) {
  writeFile("doc",
            "{\"e\":-2.5555555555555555555555555555555555555555555555555555555555555555555555555555,"
            "\"f\":0.1,\"g\":1e-300,\"h\":0e222,\"i\":-2147483649,\"j\":18446744073709551615,"
            "\"k\":18446744073709551616,\"l\":-0,\"m\":-1e-400}");
  load("doc", false)->save();
  const std::string once = readFile("doc");
  load("doc", false)->save();
  EXPECT_EQ(readFile("doc"), once);
  EXPECT_EQ(once,
            "{\"e\":-2.5555555555555555,\"f\":0.1,\"g\":1e-300,\"h\":0.0,\"i\":-2147483649,"
            "\"j\":18446744073709551615,\"k\":18446744073709553000.0,\"l\":0,\"m\":-0.0}");
  auto model = load("doc", false);
  EXPECT_TRUE(model->doc()["i"].IsInt64() && !model->doc()["i"].IsInt());
  EXPECT_TRUE(model->doc()["j"].IsUint64());
  EXPECT_EQ(logged("invalida data"), 0);

  // A number no double holds makes the text unreadable, as any other damage.
  writeFile("big", "{\"a\":1e400}");
  EXPECT_EQ(load("big", false)->doc().MemberCount(), 0u);
  EXPECT_EQ(logged("big: Number too big to be stored in double"), 1);
}

TEST_F(StoredDocument, ClearLeavesAnEmptyFileAndKeepsTheDocument) {
  auto model = load("doc", true);
  model->doc().AddMember("kept", 7, model->getAllocator());
  model->save();
  model->clear();
  EXPECT_TRUE(fileExists("doc"));
  EXPECT_EQ(readFile("doc"), "");
  EXPECT_FALSE(fileExists("doc.prev"));  // emptied on purpose: nothing to repair it from
  EXPECT_EQ(model->doc()["kept"].GetInt(), 7);
  // An emptied file reads back as an empty object.
  auto again = load("doc", true);
  EXPECT_EQ(again->doc().MemberCount(), 0u);
  EXPECT_EQ(logged("invalida data"), 1);
}

// Ways a stored copy gets damaged from outside: a disk fault, a cut copy, a user's edit.
struct Damage {
  const char* what;
  std::function<std::string(const std::string& stored)> apply;
};

const Damage kDamages[] = {
    {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    {"zeroed", [](const std::string& s) { return std::string(s.size(), '\0'); }},
    {"bit-flipped",
     [](const std::string& s) {
       std::string d = s;
       for (std::size_t i = 0; i < d.size(); i += 16) d[i] = static_cast<char>(d[i] ^ 0x04);
       return d;
     }},
    {"emptied", [](const std::string&) { return std::string(); }},
    {"an enciphered array", [](const std::string&) { return SPEncryption::encryptString("[1,2]"); }},
    {"nested 100000 deep",
     [](const std::string&) {
       return SPEncryption::encryptString("{\"a\":" + std::string(100000, '[') + std::string(100000, ']') +
                                          "}");
     }},
};

engine::RefPtr<TestDocument> saveCount(const std::string& name, int count) {
  auto model = load(name, true);
  auto& d = model->doc();
  if (!d.HasMember("count")) d.AddMember("count", 0, model->getAllocator());
  d["count"].SetInt(count);
  model->save();
  return model;
}

TEST_F(StoredDocument, EachSaveKeepsTheVersionItReplaces) {
  saveCount("doc", 1);
  EXPECT_EQ(readFile("doc"), SPEncryption::encryptString("{\"count\":1}"));
  saveCount("doc", 2);
  saveCount("doc", 3);
  EXPECT_EQ(readFile("doc"), SPEncryption::encryptString("{\"count\":3}"));
  EXPECT_EQ(readFile("doc.prev"), SPEncryption::encryptString("{\"count\":2}"));
}

TEST_F(StoredDocument, DamagedCopyIsRepairedFromThePreviousVersion) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    saveCount("doc", 1);
    saveCount("doc", 2);  // the previous version now holds 1
    const std::string previous = readFile("doc.prev");
    writeFile("doc", damage.apply(readFile("doc")));

    logLines.clear();
    auto model = load("doc", true);
    ASSERT_TRUE(model->doc().HasMember("count"));
    EXPECT_EQ(model->doc()["count"].GetInt(), 1);
    EXPECT_EQ(logged("invalida data"), 1);
    EXPECT_EQ(logged("doc was damaged; repaired from its previous version"), 1);
    // Repaired on disk at once; the previous version is kept as it was.
    EXPECT_EQ(readFile("doc"), previous);
    EXPECT_EQ(readFile("doc.prev"), previous);
    std::filesystem::remove(dataDir + "doc");
    std::filesystem::remove(dataDir + "doc.prev");
  }
}

TEST_F(StoredDocument, BothCopiesDamagedStartEmptyWithoutPushingOutThePreviousVersion) {
  saveCount("doc", 1);
  saveCount("doc", 2);
  writeFile("doc", "DAMAGED");
  writeFile("doc.prev", "ALSODAMAGED");
  auto model = load("doc", true);
  EXPECT_EQ(model->doc().MemberCount(), 0u);
  EXPECT_EQ(logged("doc is damaged and so is its previous version; starting it empty"), 1);

  // The first save replaces the damaged copy without making it the previous version...
  model->doc().AddMember("count", 9, model->getAllocator());
  model->save();
  EXPECT_EQ(readFile("doc.prev"), "ALSODAMAGED");
  // ...and from then on each save keeps a good one.
  model->save();
  EXPECT_EQ(readFile("doc.prev"), SPEncryption::encryptString("{\"count\":9}"));

  std::filesystem::remove(dataDir + "doc.prev");
  writeFile("doc", "DAMAGED");
  logLines.clear();
  EXPECT_EQ(load("doc", true)->doc().MemberCount(), 0u);
  EXPECT_EQ(logged("doc is damaged and has no previous version; starting it empty"), 1);
}

TEST_F(StoredDocument, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  for (bool enciphered : {false, true}) {
    SCOPED_TRACE(enciphered ? "enciphered" : "plain");
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string text = "{\"list\":" + deep + "}";
    writeFile("deep", enciphered ? SPEncryption::encryptString(text) : text);
    logLines.clear();
    auto model = load("deep", enciphered);
    EXPECT_EQ(model->doc().MemberCount(), 0u);
    EXPECT_EQ(logged("nests deeper than 64 levels"), 1);
  }
  // Nesting the game's documents could plausibly use still loads.
  const std::string nested = "{\"a\":" + std::string(60, '[') + std::string(60, ']') + "}";
  writeFile("fine", nested);
  EXPECT_TRUE(load("fine", false)->doc().HasMember("a"));
}

// A relative data folder (the host's --data-dir) keeps its documents: the folder is made
// absolute when set, so the document path is not read as a resource or written nested.
TEST_F(StoredDocument, RelativeDataFolderKeepsTheDocuments) {
  const std::filesystem::path savedCwd = std::filesystem::current_path();
  std::filesystem::current_path(dataDir);
  useWritablePath("relative/data");
  saveCount("doc", 4);
  const int count = load("doc", true)->doc()["count"].GetInt();
  std::filesystem::current_path(savedCwd);
  useWritablePath(dataDir);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(logged("invalida data"), 0);
  EXPECT_EQ(readFile("relative/data/doc"), SPEncryption::encryptString("{\"count\":4}"));
  EXPECT_FALSE(fileExists("relative/data/relative"));
}

TEST_F(StoredDocument, UnwritableDirectoryKeepsTheDocumentInMemory) {
  // A "directory" that is a regular file stops every write, even for root.
  writeFile("blocker", "not a directory");
  useWritablePath(dataDir + "blocker/");
  auto model = load("doc", true);
  EXPECT_TRUE(model->doc().IsObject());
  EXPECT_EQ(model->doc().MemberCount(), 0u);

  model->doc().AddMember("coins", 5, model->getAllocator());
  model->save();  // fails silently
  EXPECT_EQ(readFile("blocker"), "not a directory");
  EXPECT_EQ(model->doc()["coins"].GetInt(), 5);

  // Once the directory can be written, the next save stores everything.
  std::filesystem::remove(dataDir + "blocker");
  std::filesystem::create_directory(dataDir + "blocker");
  model->save();
  EXPECT_EQ(readFile("blocker/doc"), SPEncryption::encryptString("{\"coins\":5}"));
}

TEST_F(StoredDocument, KilledSavesNeverLoseOrDamageTheDocument) {
  {
    auto model = load("doc", true);
    model->doc().AddMember("count", 0, model->getAllocator());
    model->doc().AddMember("padding", rapidjson::Value(std::string(4000, 'x').c_str(),
                                                       model->getAllocator()),
                           model->getAllocator());
    model->save();
  }
  std::mt19937 random(20240611);
  int lastCount = 0;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves as fast as it can, each save one larger than what it found.
      auto model = load("doc", true);
      for (;;) {
        model->doc()["count"].SetInt(model->doc()["count"].GetInt() + 1);
        model->save();
      }
    }
    // Killed at a random moment; the wall clock only picks the moment here.
    usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    logLines.clear();
    auto model = load("doc", true);
    ASSERT_EQ(logged("invalida data"), 0) << "round " << round;
    ASSERT_TRUE(model->doc().HasMember("count")) << "round " << round;
    const int count = model->doc()["count"].GetInt();
    EXPECT_GE(count, lastCount) << "round " << round;
    ASSERT_TRUE(model->doc().HasMember("padding"));
    EXPECT_EQ(model->doc()["padding"].GetStringLength(), 4000u);
    lastCount = count;
  }
  EXPECT_GT(lastCount, 0);
}

}  // namespace
