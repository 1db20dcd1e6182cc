/*
 * Exercises FileUtils, which keeps values as text under keys in the global PrefStore and parses
 * them back on typed reads. The fixture makes a new database file the global store before a test
 * and removes it afterwards. The FileUtils instance is shared by the tests, so it is the store
 * behind it that keeps them apart. Text that cannot be parsed gives 0 or false from the Read calls
 * and no value from the Try calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/prefs/PrefStore.h"
#include "persistence/FileUtils.h"

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so the number goes on rising from test to test and no file name comes up twice
        // in one run.
        static std::atomic<int> n{0};
        file_ = eng::Paths::dataDir() / ("fileutils-" + std::to_string(n++) + ".db");
        eng::PrefStore::resetGlobal(file_);
    }
    void TearDown() override {
        // Moves the global store off the file first, so that the file is closed when it is
        // removed.
        eng::PrefStore::resetGlobal();
        std::filesystem::remove(file_);
    }
    FileUtils& f = FileUtils::getInstance();
    std::filesystem::path file_;
};

TEST_F(FileUtilsTest, WritesTheTextFormsAndReadsThemBack) {
    f.WriteFile("int", 5);
    f.WriteFile("neg", -1);
    f.WriteFile("bool", true);
    f.WriteFile("off", false);
    f.WriteFile("float", 1.99f);
    f.WriteFile("text", std::string("Ally"));
    f.WriteFile("literal", "yes");
    f.WriteFile("empty", "");
    EXPECT_EQ(f.ReadFile("int"), "5");
    EXPECT_EQ(f.ReadFile("neg"), "-1");
    EXPECT_EQ(f.ReadFile("bool"), "True");
    EXPECT_EQ(f.ReadFile("off"), "False");
    EXPECT_EQ(f.ReadFile("float"), "1.99");
    EXPECT_EQ(f.ReadFile("literal"), "yes");
    EXPECT_EQ(f.readStreamingFile("text"), "Ally");
    // The empty text and "False" are present all the same.
    EXPECT_EQ(f.ReadFile("empty"), "");
    EXPECT_TRUE(f.ReadFile("off").has_value());
    EXPECT_FALSE(f.ReadBool("off"));
    EXPECT_EQ(f.ReadFile("absent"), std::nullopt);
    EXPECT_EQ(f.ReadInt("int"), 5);
    EXPECT_EQ(f.ReadFloat("float"), 1.99f);
    EXPECT_TRUE(f.ReadBool("bool"));
    EXPECT_EQ(f.ReadInt("absent"), 0);
    EXPECT_EQ(f.ReadFloat("absent"), 0.0f);
    EXPECT_FALSE(f.ReadBool("absent"));
    // A null pointer is refused with an exception, and the check after it shows that no entry is
    // left under the key.
    EXPECT_THROW(f.WriteFile("null", static_cast<const char*>(nullptr)), std::invalid_argument);
    EXPECT_FALSE(f.ReadFile("null"));
    // Everything is text in the engine store.
    EXPECT_EQ(eng::PrefStore::global().kindOf("int"), eng::PrefStore::Kind::Text);
}

TEST_F(FileUtilsTest, OverwriteFlagAndDelete) {
    // With false nothing is written even though the key is still absent; the flag does more than
    // protect an existing value.
    f.WriteFile("k", "kept", false);
    EXPECT_FALSE(f.ReadFile("k"));
    f.WriteFile("k", "one");
    f.WriteFile("k", "two", false);
    EXPECT_EQ(f.ReadFile("k"), "one");
    f.WriteFile("k", "three", true);
    EXPECT_EQ(f.ReadFile("k"), "three");
    f.DeleteFile("k");
    // Deleting a key that is already gone is allowed.
    f.DeleteFile("k");
    EXPECT_FALSE(f.ReadFile("k"));
}

TEST_F(FileUtilsTest, TextThatIsNoNumberReadsAsAbsentAndIsLogged) {
    struct Case {
        const char* text;
        int asInt;
        std::optional<int> tryInt;
    };
    // Blanks around a number are accepted. 99999999999 is above 2147483647, the largest 32-bit
    // integer, and counts as no number; 1.5 is not cut down to 1.
    const Case cases[] = {
        {"12", 12, 12}, {"  -7 ", -7, -7}, {"abc", 0, std::nullopt}, {"", 0, std::nullopt},
        {"99999999999", 0, std::nullopt}, {"1.5", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        eng::LogCapture log;
        f.WriteFile("n", std::string(c.text));
        EXPECT_EQ(f.ReadInt("n"), c.asInt) << c.text;
        EXPECT_EQ(f.TryReadInt("n"), c.tryInt) << c.text;
        EXPECT_EQ(log.contains("key \"n\" holds"), !c.tryInt.has_value()) << c.text;
    }
    f.WriteFile("b", "maybe");
    EXPECT_FALSE(f.ReadBool("b"));
    EXPECT_EQ(f.TryReadBool("b"), std::nullopt);
    // Neither upper case nor blanks around the word matter when a bool is read.
    f.WriteFile("b", " TRUE ");
    EXPECT_TRUE(f.ReadBool("b"));
}

TEST_F(FileUtilsTest, WrittenValuesSurviveARestart) {
    f.WriteFile("cash", 1234);
    f.WriteFile("voice", false);
    eng::PrefStore::resetGlobal(file_);  // closes (and flushes) and reopens
    EXPECT_EQ(f.ReadInt("cash"), 1234);
    EXPECT_EQ(f.ReadFile("voice"), "False");
}

}  // namespace
