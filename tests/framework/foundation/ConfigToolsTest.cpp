/*
 * Runs configuration patches through their whole life on a temporary install: applied to the
 * loaded tree, stored, re-applied at the next launch, and taken back. Applying a patch first
 * undoes the previous one with its counter-patch, which holds the old values, or null where a
 * member did not exist. A permanent patch also writes the patch, its counter-patch and two prefs
 * keys, and the next Launch() starts from the packaged text plus those. Launch() replaces both the
 * tools and the prefs object, so each test must go on with the configuration it returns. Tests
 * change the packaged text or the stored files before the launch that is meant to see them.
 */
#include "tests/framework/foundation/ConfigToolsFixture.h"

#include <zlib.h>

#include "engine/testing/LogCapture.h"
#include "framework/modules/json_serializer/Json.h"

namespace {

namespace fs = std::filesystem;
using ConfigToolsTesting::ANode;
using ConfigToolsTesting::BNode;
using ConfigToolsTesting::Leaf;
using ConfigToolsTesting::kP1;
using ConfigToolsTesting::kP2;
using ConfigToolsTesting::kPackaged;
using Lumora::Config::Config;
using Lumora::Config::ConfigTools;
using ConfigToolsTest = ConfigToolsTesting::ConfigToolsFixture;

// Compresses the text in one call, to stand as the packed configuration file in the test of text
// sources.
inline std::string Gzip(const std::string& text) {
    // Zeroed so that the allocator pointers are null, which makes zlib use its own allocation
    // functions.
    z_stream stream{};
    // Adding 16 to the window size of 15 bits asks for a gzip header and trailer in place of the
    // zlib ones.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // compressBound() counts on the smaller zlib wrapper, so the extra 64 bytes leave room for the
    // gzip one. The single deflate() call below has to finish within this buffer, as nothing here
    // would call it again with more space.
    std::string out(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
    // The cast is there for zlib's non-const input pointer; deflate() only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer down to the bytes really written; the zero padding after them is not part of
    // the gzip data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST_F(ConfigToolsTest, FirstLaunchIsThePackagedTreeAndWritesNothing) {
    auto config = Launch();
    EXPECT_EQ(Leaf(*config, "a/x"), "0");
    EXPECT_EQ(Leaf(*config, "a/y"), "0");
    EXPECT_TRUE(tools->IsConfigFileUnchanged());
    EXPECT_FALSE(Stored(ConfigTools::LastPatchFilename));
    EXPECT_FALSE(Stored(ConfigTools::LastCounterPatchFilename));
    EXPECT_EQ(tools->LoadConfig(), config) << "the configuration is cached";

    // Launch() without an argument passes the MD5 of the packaged text, so the check above
    // succeeded; any other hash means the packaged file is not the one the build knew.
    Launch("another build's hash");
    EXPECT_FALSE(tools->IsConfigFileUnchanged());
}

TEST_F(ConfigToolsTest, EachPatchTakesBackThePreviousOneAndOnlyTheLatestSurvivesARestart) {
    auto config = Launch();
    ASSERT_TRUE(tools->ApplyPatch(*config, kP1, true));
    EXPECT_EQ(Leaf(*config, "a/x"), "1");
    auto counter = Lumora::Serialization::Json::Json::GetPropertyTreeFromJson(StoredText(ConfigTools::LastCounterPatchFilename));
    // Wrapped in a Config only so that Leaf() can look up a path in it. The 0 is the packaged
    // value that kP1 replaced with 1.
    EXPECT_EQ(Leaf(Config(std::move(*counter), types), "a/x"), "0");
    EXPECT_EQ(StoredText(ConfigTools::LastPatchFilename), kP1) << "the patch is stored as received";
    EXPECT_EQ(prefs->GetString(ConfigTools::LastPatchIdKey), Lumora::Utility::CryptographyUtility::MD5(kP1));
    EXPECT_EQ(prefs->GetString(ConfigTools::PatchedConfigHashKey), tools->GetConfigHash());

    // Taking kP1 back returns x from 1 to 0 before kP2 sets y to 2. The new counter-patch
    // therefore names only y; x is already at its packaged value and needs no undoing.
    ASSERT_TRUE(tools->ApplyPatch(*config, kP2, true));
    EXPECT_EQ(Leaf(*config, "a/x"), "0");
    EXPECT_EQ(Leaf(*config, "a/y"), "2");
    EXPECT_EQ(StoredText(ConfigTools::LastCounterPatchFilename), R"({"a":{"y":0}})");

    config = Launch();
    EXPECT_EQ(Leaf(*config, "a/x"), "0");
    EXPECT_EQ(Leaf(*config, "a/y"), "2");
}

TEST_F(ConfigToolsTest, AMemberAddedByAPatchIsRemovedWhenTakenBackSoItsDefaultReturns) {
    auto config = Launch();
    ASSERT_TRUE(tools->ApplyPatch(*config, R"({"a":{"z":5},"added":{"k":1}})", true));
    EXPECT_EQ(config->GetConfigNode<ANode>("a")->z, 5);
    // null marks a member to remove. The packaged file has "a" but no z, so only z is marked
    // there, while "added" is missing altogether and gets one null for the whole section, not one
    // per member.
    EXPECT_EQ(StoredText(ConfigTools::LastCounterPatchFilename), R"({"a":{"z":null},"added":null})");

    ASSERT_TRUE(tools->ApplyPatch(*config, kP2, true));
    EXPECT_EQ(Leaf(*config, "a/z"), "<absent>");
    EXPECT_FALSE(config->ContainsKey("added"));

    config = Launch();
    auto node = config->GetConfigNode<ANode>("a");
    EXPECT_EQ(node->z, 7) << "the constructor's default, not 0";
    EXPECT_EQ(node->y, 2);
}

TEST_F(ConfigToolsTest, AMemberAddedByOnePatchAndChangedByTheNextIsStillAbsentInTheCounterPatch) {
    auto config = Launch();
    ASSERT_TRUE(tools->ApplyPatch(*config, R"({"added":{"k":1}})", true));
    ASSERT_TRUE(tools->ApplyPatch(*config, R"({"added":{"k":2}})", true));
    EXPECT_EQ(Leaf(*config, "added/k"), "2");
    // The counter-patch describes the state without any patch. Taken from the tree as the first
    // patch left it, it would say k is 1, and the section would then survive the next patch.
    EXPECT_EQ(StoredText(ConfigTools::LastCounterPatchFilename), R"({"added":null})");
    ASSERT_TRUE(tools->ApplyPatch(*config, kP1, true));
    EXPECT_FALSE(config->ContainsKey("added"));
}

TEST_F(ConfigToolsTest, TheSamePatchTwiceChangesNothing) {
    auto config = Launch();
    ASSERT_TRUE(tools->ApplyPatch(*config, kP1, true));
    const std::string counter = StoredText(ConfigTools::LastCounterPatchFilename);
    // The changed value works as a marker: if the patch were applied again, x would go back to 1.
    config->GetProperty("a/x")->SetValue("9");  // would be overwritten by a second application

    Engine::Testing::LogCapture log;
    // A repeated patch is a success for the caller even though no work is done.
    EXPECT_TRUE(tools->ApplyPatch(*config, kP1, true));
    EXPECT_TRUE(log.Contains("New patch is identical to currently applied one"));
    EXPECT_EQ(Leaf(*config, "a/x"), "9");
    EXPECT_EQ(StoredText(ConfigTools::LastCounterPatchFilename), counter);
}

TEST_F(ConfigToolsTest, ANewPackagedConfigurationDiscardsTheStoredPatch) {
    auto config = Launch();
    ASSERT_TRUE(tools->ApplyPatch(*config, kP1, true));

    // The stored hash belongs to the old packaged text, so at the next launch it no longer
    // matches. The patch is then dropped, and x is the new 10, not the patched 1.
    Package(R"({"a":{"x":10,"y":10}})");
    config = Launch();
    EXPECT_EQ(Leaf(*config, "a/x"), "10");
    EXPECT_FALSE(Stored(ConfigTools::LastPatchFilename));
    EXPECT_FALSE(Stored(ConfigTools::LastCounterPatchFilename));
    EXPECT_EQ(prefs->GetString(ConfigTools::LastPatchIdKey), "");
    EXPECT_EQ(prefs->GetString(ConfigTools::PatchedConfigHashKey), "");

    config = Launch();  // and the discarded patch stays gone
    EXPECT_EQ(Leaf(*config, "a/x"), "10");
}

TEST_F(ConfigToolsTest, ANonPermanentPatchChangesOnlyTheRunningConfiguration) {
    auto config = Launch();
    ASSERT_TRUE(tools->ApplyPatch(*config, kP1, true));
    // In the running tree kP2 takes kP1 back as usual, giving x 0 and y 2. Storage still holds
    // kP1, so the restart below gives x 1 and y 0.
    ASSERT_TRUE(tools->ApplyPatch(*config, kP2, false));
    EXPECT_EQ(Leaf(*config, "a/x"), "0");
    EXPECT_EQ(Leaf(*config, "a/y"), "2");
    config = Launch();
    EXPECT_EQ(Leaf(*config, "a/x"), "1");
    EXPECT_EQ(Leaf(*config, "a/y"), "0");
}

// A write that fails at any step leaves the files, the keys and the live tree as they were.
TEST_F(ConfigToolsTest, AFailedWriteChangesNothing) {
    // The two files are first written under temporary names; each round makes one of those writes
    // fail, after a first patch has been stored successfully.
    for (std::string failing : {"lastCounterPatch.json.tmp", "lastPatch.json.tmp"}) {
        SCOPED_TRACE(failing);
        // Each round starts with an empty persistent folder, so no patch from the round before is
        // loaded.
        fs::remove_all(root / "persistent");
        auto config = Launch();
        ASSERT_TRUE(tools->ApplyPatch(*config, kP1, true));
        const std::string patch = StoredText(ConfigTools::LastPatchFilename);
        const std::string counter = StoredText(ConfigTools::LastCounterPatchFilename);
        const std::string id = prefs->GetString(ConfigTools::LastPatchIdKey);

        // The writer refuses the one chosen file and really writes the others, so a partly
        // finished save is what gets tested. It refers to the loop variable, and goes away with
        // these tools at the Launch() below.
        tools->SetFileWriter([&](std::string_view path, std::string_view text) {
            if (path == failing) return false;
            return Lumora::Utility::FileUtility::WriteTextFile(path, text, ConfigTools::ConfigTargetDirectory);
        });
        Engine::Testing::LogCapture log;
        EXPECT_FALSE(tools->ApplyPatch(*config, kP2, true));
        EXPECT_TRUE(log.Contains("Could not save patch on the disk because of I/O Exception"));
        // The running tree matters as much as the files: kP1 must not have been taken back in
        // memory when kP2 could not be saved.
        EXPECT_EQ(Leaf(*config, "a/x"), "1");
        EXPECT_EQ(Leaf(*config, "a/y"), "0");
        EXPECT_EQ(StoredText(ConfigTools::LastPatchFilename), patch);
        EXPECT_EQ(StoredText(ConfigTools::LastCounterPatchFilename), counter);
        EXPECT_EQ(prefs->GetString(ConfigTools::LastPatchIdKey), id);
        EXPECT_FALSE(Stored(failing));
        // When it is the counter-patch that fails, no temporary copy of the patch may be left
        // behind either.
        EXPECT_FALSE(Stored("lastPatch.json.tmp"));

        config = Launch();
        EXPECT_EQ(Leaf(*config, "a/x"), "1");
        EXPECT_EQ(Leaf(*config, "a/y"), "0");
    }
}

// Each spelling that reaches a protected node is refused with one line naming
// it; the rest of the patch applies, now and at the next launch.
TEST_F(ConfigToolsTest, APatchMayNotReachAProtectedNodeByAnySpelling) {
    Package(R"({"a":{"x":0,"y":0},"servicesFacade":{"initializeCoreAutomatically":true,"waitForRemoteConfig":false},)"
            R"("jsonParser":{"maxDepth":64}})");
    struct Case {
        const char* patch;
        const char* named;  // in the refusal line
        // The exact number of error lines, so that a refusal reported twice fails the test. The
        // fourth case has two: the key "q/r" inside "a", and the jsonParser section.
        std::size_t errors;
    };
    const Case cases[] = {
        {R"({"servicesFacade":{"initializeCoreAutomatically":false},"a":{"x":3}})", "may not change 'servicesFacade'", 1},
        {R"({"servicesFacade":null,"a":{"x":3}})", "may not change 'servicesFacade'", 1},
        {R"({"servicesFacade/initializeCoreAutomatically":false,"a":{"x":3}})", "'servicesFacade/initializeCoreAutomatically'", 1},
        {R"({"a":{"x":3,"q/r":1},"jsonParser":{"maxDepth":100000}})", "'a.q/r'", 2},
        {R"({"jsonParser":{"maxDepth":100000},"a":{"x":3}})", "may not change 'jsonParser'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        fs::remove_all(root / "persistent");
        auto config = Launch();
        Engine::Testing::LogCapture log;
        // Refused members do not make the patch fail: the call still succeeds, and x from the same
        // patch becomes 3.
        ASSERT_TRUE(tools->ApplyPatch(*config, c.patch, true));
        EXPECT_TRUE(log.Contains(c.named));
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors);
        // The first pass looks at the running configuration, the second at the one loaded after a
        // restart, where the stored patch is applied again.
        for (int launch = 0; launch < 2; ++launch) {
            EXPECT_EQ(Leaf(*config, "servicesFacade/initializeCoreAutomatically"), "true");
            EXPECT_EQ(Leaf(*config, "jsonParser/maxDepth"), "64");
            EXPECT_EQ(Leaf(*config, "a/x"), "3");
            config = Launch();
        }
        EXPECT_EQ(StoredText(ConfigTools::LastPatchFilename).find('/'), std::string::npos)
            << "refused members are not stored for the next launches";
    }
}

// Patches and counter-patches an older build stored with "/" keys resolve by
// the tree's path rule: re-applied at launch, taken back by the next patch.
TEST_F(ConfigToolsTest, PathKeysStoredByAnOlderBuildResolveAndAreTakenBack) {
    // Has to come before Launch(), which opens the prefs and reads the files. The stored hash is
    // that of the current packaged text, so the patch counts as still valid and is not discarded.
    StoreAsOlderBuild(R"({"a/x":"bye","servicesFacade/waitForRemoteConfig":true})",
                      R"({"a/x":null,"servicesFacade/waitForRemoteConfig":null})");
    Engine::Testing::LogCapture log;
    auto config = Launch();
    EXPECT_EQ(Leaf(*config, "a/x"), "bye");
    EXPECT_NE(config->GetPropertyTree("a")->GetProperty("x"), nullptr) << "a member of the node, not a key of its own";
    // A patch read from storage goes through the same refusal as a new one, so the packaged false
    // stands although the stored text says true.
    EXPECT_EQ(Leaf(*config, "servicesFacade/waitForRemoteConfig"), "false");
    EXPECT_TRUE(log.Contains("may not change 'servicesFacade' (member 'servicesFacade/waitForRemoteConfig')"));

    ASSERT_TRUE(tools->ApplyPatch(*config, kP2, true));
    EXPECT_EQ(Leaf(*config, "a/x"), "0") << "the packaged value, though the old counter-patch said absent";
    EXPECT_EQ(Leaf(*config, "a/y"), "2");
    // After the next patch the stored form is nested, with no path keys left from the older files.
    EXPECT_EQ(StoredText(ConfigTools::LastCounterPatchFilename), R"({"a":{"y":0}})");
    config = Launch();
    EXPECT_EQ(Leaf(*config, "a/x"), "0");
    EXPECT_EQ(Leaf(*config, "a/y"), "2");
}

// Nodes held while a patch is taken back follow the tree at once, in place.
TEST_F(ConfigToolsTest, HeldNodesLoseWhatTheNextPatchTookBack) {
    auto config = Launch();
    // Neither z nor the section "b" is in the packaged text, so taking this patch back means
    // removing them, not restoring a value.
    ASSERT_TRUE(tools->ApplyPatch(*config, R"({"a":{"z":5},"b":{"k":1}})", true));
    auto a = config->GetConfigNode<ANode>("a");
    auto b = config->GetConfigNode<BNode>("b");
    ASSERT_EQ(a->z, 5);
    ASSERT_EQ(b->k, 1);
    int bUpdates = 0;
    auto subscription = b->UpdatedExternally().Subscribe([&] { ++bUpdates; });

    ASSERT_TRUE(tools->ApplyPatch(*config, kP2, true));
    EXPECT_EQ(a->z, 7) << "the constructor's default";
    EXPECT_EQ(a->y, 2);
    EXPECT_EQ(b->k, 3) << "its section is gone: the defaults";
    // kP2 names only "a", so this one update comes from the section of b being taken away.
    EXPECT_EQ(bUpdates, 1);
    EXPECT_EQ(config->GetConfigNode<ANode>("a"), a);
    EXPECT_EQ(config->GetConfigNode<BNode>("b"), b) << "one object per key";

    ASSERT_TRUE(tools->ApplyPatch(*config, R"({"b":{"k":9}})", true));
    EXPECT_EQ(b->k, 9) << "and it follows the section when a patch brings it back";
    // This patch does not name "a" at all; y falls from 2 to the packaged 0 because kP2 was taken
    // back.
    EXPECT_EQ(a->y, 0);
    EXPECT_EQ(config->GetConfigNode<BNode>("b"), b);
}

TEST_F(ConfigToolsTest, PatchesThatCannotBeTrustedChangeNothing) {
    auto config = Launch();
    {
        Engine::Testing::LogCapture log;
        // The text breaks off in the middle of an object, so parsing fails before anything is
        // merged or stored.
        EXPECT_FALSE(tools->ApplyPatch(*config, R"({"a":{"x":)", true));
        EXPECT_TRUE(log.Contains("Unable to apply patch. Invalid json format. Details in exception:\n"));
        EXPECT_FALSE(Stored(ConfigTools::LastPatchFilename));
    }
    ASSERT_TRUE(tools->ApplyPatch(*config, kP1, true));
    // Without the counter-patch there is no record of what kP1 replaced. Applying kP2 on top would
    // leave x at 1 for good, so the call refuses and keeps kP1 as the stored patch.
    fs::remove(root / "persistent" / ConfigTools::LastCounterPatchFilename);
    Engine::Testing::LogCapture log;
    EXPECT_FALSE(tools->ApplyPatch(*config, kP2, true));
    EXPECT_TRUE(log.Contains("Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!"));
    EXPECT_EQ(Leaf(*config, "a/y"), "0");
    EXPECT_EQ(StoredText(ConfigTools::LastPatchFilename), kP1);
}

TEST_F(ConfigToolsTest, PackagedTextSources) {
    fs::remove(root / "resources/Core/config.json");
    {
        Engine::Testing::LogCapture log;
        // With no packaged text of either kind the launch still succeeds, giving an empty
        // configuration and a log line.
        auto config = Launch("");
        EXPECT_TRUE(config->Empty());
        EXPECT_FALSE(tools->IsConfigFileUnchanged());
        EXPECT_TRUE(log.Contains("Local config not found"));
    }
    const std::string packed = Gzip(kPackaged);
    Lumora::Utility::FileUtility::WriteTextFile((root / "resources/Core/compressed_config.bytes").string(), packed,
                                                Lumora::Utility::TargetDirectory::Global);
    Engine::Testing::LogCapture log;
    // The hash is that of the JSON text, not of the packed bytes, so the unchanged check must be
    // made on the unpacked content.
    auto config = Launch(Lumora::Utility::CryptographyUtility::MD5(kPackaged));
    // The plain file is tried first and its absence logged; the compressed one is used only after
    // that.
    EXPECT_TRUE(log.Contains("Could not load local Config"));
    EXPECT_TRUE(log.Contains("Loaded local config from compressed file."));
    EXPECT_EQ(Leaf(*config, "a/x"), "0");
    EXPECT_TRUE(tools->IsConfigFileUnchanged());
}

TEST_F(ConfigToolsTest, ACorruptPackagedFileIsReportedToTheCaller) {
    Package(R"({"a":{"x":)");
    Engine::Testing::LogCapture log;
    // Unlike a missing file, a broken one does not turn into an empty configuration: the exception
    // reaches the caller.
    EXPECT_ANY_THROW(Launch());
    EXPECT_TRUE(log.Contains("Corrupted config file. Check config.json."));
}

TEST(ThreeWayMergeTest, LeavesComeFromTheFirstCheckThenTheSecondThenNull) {
    using Lumora::Serialization::Json::Json;
    auto source = Json::GetPropertyTreeFromJson(R"({"n":{"a":1,"b":1,"c":1},"t":{"q":1}})");
    auto first = Json::GetPropertyTreeFromJson(R"({"n":{"a":"first"}})");
    auto second = Json::GetPropertyTreeFromJson(R"({"n":{"a":"second","b":"second"}})");
    // The source decides which members appear, the other two only supply values. Here a is in both
    // and comes from the first, b comes from the second, c is in neither and becomes null; t is
    // missing from both, so it is null as a whole and not {"q":null}.
    auto counter = ConfigTools::ThreeWayMerge(*source, first.get(), second.get());
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*counter), R"({"n":{"a":"first","b":"second","c":null},"t":null})");
    // Compares the leaf objects themselves. If they were shared, changing a value in one tree
    // would change the other as well.
    EXPECT_NE(counter->GetProperty("n/a"), first->GetProperty("n/a")) << "values are copied, never shared";
    // Either tree may be null and then counts as having no members, so each top-level member of
    // the source becomes a single null.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*ConfigTools::ThreeWayMerge(*source, nullptr, nullptr)),
              R"({"n":null,"t":null})");
}

}  // namespace
