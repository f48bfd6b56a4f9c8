// Damaged files load what can be read and the next save writes a good file;
// a save that fails leaves the previous files exactly as they were.

#include "config/zv_config.h"

#include "config_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <random>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using ::testing::HasSubstr;
using th_test::config_dir;
using th_test::expect_same_config;
using th_test::expect_same_system;

namespace {

// A saved configuration of Ann with every setting away from its default.
struct saved_state {
    config_dir d;
    single_config ann;
    xirr_system_settings system;
    // Exact text of Ann's file after the save; later tests cut it or write it back byte for byte.
    std::string char_file;
    std::string system_file;

    // Each flag is set to 1 minus its default, turning 0 into 1 and 1 into 0. Font colors 2 and
    // layout 0 differ from their defaults 0 and 2. The font, one popup, the uuid and system audio
    // are also moved off their first-start values, and then a single save writes both files.
    saved_state()
    {
        ZvConfig config(d.dir.path().c_str());
        config.load_system_config_file();
        config.switch_to_character("Ann");
        for (int id = 0; id < xirr_cfg_count; id++) {
            const xirr_config_setting_info &info = xirr_config_settings[id];
            if (info.kind == XIRR_CFG_KIND_FLAG)
                config.set_setting((xirr_config_setting)id, 1 - info.default_value);
        }
        config.set_font_colors_setting(2);
        config.set_current_layout(0);
        config.store_font("Monospace 11", 11);
        config.store_popup({"map", 1, 2, 3, 4, 0, 0});
        config.set_uuid("uuid-of-this-installation");
        config.SetSystemAudio(0);
        EXPECT_EQ(config.save_system_config_file(), 1);
        ann = *config.current();
        system = config.system_settings();
        // Both files are read only after the save, so they hold exactly the text these settings
        // produce.
        char_file = d.read("char_configs/Ann.cfg");
        system_file = d.read("tarn_hollow.cfg");
    }
};

// 1 when prefix holds the whole text of element key: its opening tag, its
// text and the bracket that ends the text.
int holds_value(const std::string &prefix, const std::string &key)
{
    size_t open = prefix.find("<" + key + ">");
    // open + key.size() + 2 is the first byte past "<key>", and any '<' from there on means the
    // value's text was complete before the cut. Example with key name: the prefix "<name>An" finds
    // no later '<' and gives 0, while "<name>Ann<" gives 1.
    return open != std::string::npos && prefix.find('<', open + key.size() + 2) != std::string::npos;
}

// Saves what loaded holds and expects a fresh load of the saved files to
// give the same.
void expect_next_save_reads_back(const config_dir &d, ZvConfig &loaded)
{
    // Unlike the in-memory check, this saves to disk and reloads through the normal start-up path.
    ASSERT_NE(loaded.current(), nullptr);
    ASSERT_EQ(loaded.save_system_config_file(), 1);
    ZvConfig reloaded(d.dir.path().c_str());
    reloaded.load_system_config_file();
    ASSERT_NE(reloaded.current(), nullptr);
    expect_same_config(*reloaded.current(), *loaded.current());
    expect_same_system(reloaded.system_settings(), loaded.system_settings());
}

TEST(ConfigDamage, ACharacterFileCutAtEveryOffsetKeepsWhatCameBeforeTheCut)
{
    saved_state s;
    const std::string &full = s.char_file;
    const single_config defaults;
    // One past the last '>', which is the end of the closing root tag; any cut before it leaves an
    // unfinished document.
    const size_t root_end = full.rfind('>') + 1;
    // cut runs from 0 to the full length inclusive, so both the empty file and the untouched file
    // are loaded.
    for (size_t cut = 0; cut <= full.size(); cut++) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string prefix = full.substr(0, cut);
        s.d.write("char_configs/Ann.cfg", prefix);
        // The system file is written back whole on every round, so only the character file is
        // damaged; that system file names Ann as current.
        s.d.write("tarn_hollow.cfg", s.system_file);
        captured_log log;
        ZvConfig config(s.d.dir.path().c_str());
        config.load_system_config_file();
        ASSERT_NE(config.current(), nullptr);
        const single_config &loaded = *config.current();
        // Unless the whole name value survived, the loaded configuration has no name. When it did
        // survive, each value whose text is complete must match the saved one. A value cut inside
        // its text may load either as saved or as the default.
        if (holds_value(prefix, "name")) {
            EXPECT_EQ(loaded.name, "Ann");
            for (int id = 0; id < xirr_cfg_count; id++) {
                const xirr_config_setting_info &info = xirr_config_settings[id];
                if (info.kind == XIRR_CFG_KIND_TEXT)
                    continue;
                if (holds_value(prefix, info.key)) {
                    EXPECT_EQ(loaded.value[id], s.ann.value[id]) << info.key;
                } else {
                    EXPECT_THAT(loaded.value[id], ::testing::AnyOf(s.ann.value[id], defaults.value[id]))
                        << info.key;
                }
            }
        } else {
            EXPECT_EQ(loaded.name, "");
        }
        // Cut 0 is an empty file, and cuts from root_end on only drop what follows the root
        // element, so only cuts strictly between the two must log something.
        if (cut > 0 && cut < root_end) {
            EXPECT_NE(log.text(), "");
        }
        // Whatever the load kept must still save into texts that read back the same.
        th_test::expect_written_form_reads_back(config);
    }
}

TEST(ConfigDamage, ASystemFileCutAtEveryOffsetKeepsWhatCameBeforeTheCut)
{
    saved_state s;
    const std::string &full = s.system_file;
    // Cuts at or before the root's opening tag leave at most the declaration line and need not
    // log; cuts after it and before the root's end must.
    const size_t root_start = full.find("<system_config_list>");
    const size_t root_end = full.rfind('>') + 1;
    for (size_t cut = 0; cut <= full.size(); cut++) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string prefix = full.substr(0, cut);
        s.d.write("tarn_hollow.cfg", prefix);
        s.d.write("char_configs/Ann.cfg", s.char_file);
        captured_log log;
        ZvConfig config(s.d.dir.path().c_str());
        config.load_system_config_file();
        const xirr_system_settings &loaded = config.system_settings();
        if (holds_value(prefix, "uuid")) {
            EXPECT_EQ(loaded.uuid, s.system.uuid);
        } else {
            // Without a whole uuid value, the loader may still end up with the saved uuid, or it
            // may make a new one that starts with DFLT.
            EXPECT_TRUE(loaded.uuid == s.system.uuid || loaded.uuid.rfind("DFLT", 0) == 0) << loaded.uuid;
        }
        // system_audio_enable was saved as 0, so audio reads 0 only when that value survived the
        // cut; otherwise it takes the first-start value 1.
        EXPECT_EQ(config.GetSystemAudio(), holds_value(prefix, "system_audio_enable") ? 0 : 1);
        // curr_config decides the current character, so a cut before its value leaves the name
        // empty even though Ann's file is whole.
        EXPECT_STREQ(config.get_name(), holds_value(prefix, "curr_config") ? "Ann" : "");
        if (cut > root_start && cut < root_end) {
            EXPECT_NE(log.text(), "");
        }
        th_test::expect_written_form_reads_back(config);
    }
}

struct damaged_case {
    const char *what;
    std::string file;
    // value is what get_setting must return for id after the damaged file loads.
    xirr_config_setting id;   // a setting that must be read despite the damage
    int value;
};

std::vector<damaged_case> damaged_char_files()
{
    const std::string head = "<single_config><name>Ann</name>";
    const std::string tail = "<sky_bar>0</sky_bar></single_config>";
    std::string deep;
    // The deep nesting case puts the tail inside 20000 unclosed elements, so its sky_bar of 0 is
    // not taken and the default 1 stays; the load must still finish.
    for (int i = 0; i < 20000; i++)
        deep += "<deep>";
    return {
        {"wrong nesting", head + "<font_size>12</wrong>" + tail, xirr_cfg_sky_bar, 0},
        {"value of the wrong nesting", head + "<font_size>12</wrong>" + tail, xirr_cfg_font_size, 12},
        {"unknown elements", head + "<mystery><deep><x>1</x></deep>text</mystery><old/>" + tail,
         xirr_cfg_sky_bar, 0},
        {"oversized text", head + "<font>" + std::string(100000, 'f') + "</font>" + tail,
         xirr_cfg_sky_bar, 0},
        {"oversized tag", head + "<" + std::string(50000, 't') + ">x</t>" + tail, xirr_cfg_sky_bar, 0},
        {"unreadable bytes in a value", head + "<font>a\nb\xff</font><font_size>13</font_size>" + tail,
         xirr_cfg_font_size, 13},
        {"garbage around", std::string("\x00\xff junk >>> <<", 14) + head + "<!-- note --> & >" + tail +
                               "trailing <<<>>> garbage",
         xirr_cfg_sky_bar, 0},
        {"stray closing tags", "</a></single_config>" + head + tail, xirr_cfg_sky_bar, 0},
        {"deep nesting", head + "<unknown>" + deep + tail, xirr_cfg_sky_bar, 1},
        {"a declaration line", "<?xml version=\"1.0\" encoding=\"x\"?>\n" + head + tail,
         xirr_cfg_sky_bar, 0},
        {"attributes", "<single_config version=\"2\"><name>Ann</name>" + tail, xirr_cfg_sky_bar, 0},
        {"empty popup list", head + "<popup_window_list/>" + tail, xirr_cfg_sky_bar, 0},
    };
}

TEST(ConfigDamage, DamagedCharacterFilesKeepWhatCanBeRead)
{
    for (const damaged_case &c : damaged_char_files()) {
        SCOPED_TRACE(c.what);
        config_dir d;
        d.make_char_dir();
        d.write("char_configs/Ann.cfg", c.file);
        captured_log log;
        ZvConfig config(d.dir.path().c_str());
        config.load_system_config_file();
        config.switch_to_character("Ann");
        EXPECT_EQ(config.get_setting(c.id), c.value);
        // Every case except these two must write something to the log.
        if (c.what != std::string("a declaration line") && c.what != std::string("empty popup list")) {
            EXPECT_NE(log.text(), "");
        }
        expect_next_save_reads_back(d, config);
    }
}

TEST(ConfigDamage, DamagedSystemFilesKeepWhatCanBeRead)
{
    const std::string list = "<system_config_list><uuid>kept</uuid><curr_config>Ann</curr_config>"
                             "<voting_reminders>0</voting_reminders></system_config_list>\n";
    struct {
        const char *what;
        std::string file;
        // 1 when the case must write to the log, 0 when it must load silently.
        int damaged;
    } cases[] = {
        {"missing declaration", list, 1},
        {"bad declaration", "<?xml version=\"1.0\"?>\n" + list, 1},
        {"declaration and root on one line", "<?xml version=\"1\" encoding=\"a\"?>" + list, 0},
        {"unknown top-level element", "<?xml version=\"1\" encoding=\"a\"?>\n<other><x/></other>\n" + list, 1},
        {"stray closing tag first", "</system_config_list>" + list, 1},
        {"garbage first", "\x01\x02 garbage > here\n" + list, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        config_dir d;
        d.make_char_dir();
        // Ann's file exists so that the curr_config value can actually load Ann as current.
        d.write("char_configs/Ann.cfg", "<single_config><name>Ann</name></single_config>");
        d.write("tarn_hollow.cfg", c.file);
        captured_log log;
        ZvConfig config(d.dir.path().c_str());
        config.load_system_config_file();
        EXPECT_STREQ(config.get_uuid(), "kept");
        EXPECT_STREQ(config.get_name(), "Ann");
        EXPECT_EQ(config.get_voting_reminders(), 0);
        // The comparison yields a bool that is checked against damaged, so a case marked 0 must
        // leave the log empty.
        EXPECT_EQ(log.text() != "", c.damaged) << log.text();
        expect_next_save_reads_back(d, config);
    }
}

TEST(ConfigDamage, RandomBytesLoadWithoutHarm)
{
    // A fixed seed makes every run produce the same rounds, so a failing input can be reproduced.
    std::mt19937 random(20240501);
    for (int round = 0; round < 200; round++) {
        // Lengths from 0 to 2999 bytes.
        std::string bytes(random() % 3000, '\0');
        for (char &b : bytes) {
            // Mostly the dialect's own characters, so the reader goes deep.
            static const char alphabet[] = "<>/&;!?ltgamp_name single_config ui\n\xff";
            // Three bytes in four come from the alphabet and the fourth is any byte; sizeof minus
            // 1 leaves out the alphabet's terminating NUL.
            b = random() % 4 ? alphabet[random() % (sizeof alphabet - 1)] : (char)random();
        }
        config_dir d;
        d.make_char_dir();
        d.write("tarn_hollow.cfg", bytes);
        // The same bytes go to both files, so the system reader and the character reader each see
        // them.
        d.write("char_configs/Ann.cfg", bytes);
        captured_log quiet;
        ZvConfig config(d.dir.path().c_str());
        config.load_system_config_file();
        config.switch_to_character("Ann");
        th_test::expect_written_form_reads_back(config);
        // The loop stops after the first failing round, so one bad input does not repeat its
        // failures 200 times.
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(ConfigDamage, AFailedSaveLeavesThePreviousFilesAsTheyWere)
{
    saved_state s;
    const std::vector<std::string> before = s.d.listing();
    // The limit and the save happen inside the run_in_child callback; the checks after it look
    // only at what is on disk.
    th_test::run_in_child([&] {
        ZvConfig config(s.d.dir.path().c_str());
        config.load_system_config_file();
        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending
        // the process.
        signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is smaller than either saved file, so neither can be written in full.
        struct rlimit limit = {64, 64};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        config.set_sky_bar(1);
        config.set_uuid("x");   // saves, and fails
        EXPECT_EQ(config.save_system_config_file(), 0);
    });
    EXPECT_EQ(s.d.read("tarn_hollow.cfg"), s.system_file);
    EXPECT_EQ(s.d.read("char_configs/Ann.cfg"), s.char_file);
    EXPECT_EQ(s.d.listing(), before);   // no temporary file left behind
}

TEST(ConfigDamage, ACharacterDirectoryThatIsAFileFailsOnlyThatCharacter)
{
    config_dir d;
    // A plain file named char_configs stops the character directory from being made.
    d.write("char_configs", "not a directory");
    captured_log log(2);
    ZvConfig config(d.dir.path().c_str());
    config.load_system_config_file();
    config.switch_to_character("Ann");
    // 0 differs from the default 1, so reading it back later shows the change was kept in memory.
    config.set_sky_bar(0);
    // The save reports 0 because Ann's file failed, although the system file is still written with
    // Ann as current.
    EXPECT_EQ(config.save_system_config_file(), 0);
    EXPECT_EQ(d.read("char_configs"), "not a directory");
    EXPECT_THAT(d.read("tarn_hollow.cfg"), HasSubstr("<curr_config>Ann</curr_config>"));
    EXPECT_EQ(config.get_sky_bar(), 0);   // still in memory
    EXPECT_THAT(log.text(), HasSubstr("Unable to create directory for config file '" +
                                      d.path("char_configs/Ann.cfg") + "'."));
    EXPECT_THAT(log.text(), HasSubstr("Unable to save config file '" + d.path("char_configs/Ann.cfg") + "'."));
}

TEST(ConfigDamage, SavingWithoutADirectoryReportsIt)
{
    captured_log log;
    std::string gone;
    {
        config_dir d;
        gone = d.dir.path();
    }
    ZvConfig config(gone.c_str());
    config.load_system_config_file();
    EXPECT_EQ(config.save_system_config_file(), 0);
    // The expected message names the full path of the system file that could not be opened.
    EXPECT_THAT(log.text(), HasSubstr("Unable to save system config - cannot open config file '" + gone +
                                      "/tarn_hollow.cfg'.\n"));
}

// A client killed at any moment while it saves leaves every file whole: the
// old version or the new one, never a cut one; the temporary file of the
// save it was in goes at the next start-up once it is old enough.
TEST(ConfigDamage, AKillDuringSavesLeavesEveryFileOldOrNew)
{
    config_dir d;
    std::mt19937 random(12);
    for (int run = 0; run < 30; run++) {
        SCOPED_TRACE(run);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child has no way out of its loop, so it ends only by the parent's SIGKILL and never
        // runs the rest of the test.
        if (child == 0) {
            // Saves as fast as it can, each time with another popup place,
            // until it is killed.
            ZvConfig config(d.dir.path().c_str());
            config.load_system_config();
            config.switch_to_character("Ann");
            for (int i = 0;; i++) {
                config.store_popup({"map", i, run, 300, 200, 5, 6});
                // The result of the save is ignored; the aim is only to keep a save running at the
                // moment of the kill.
                config.save_system_config_file();
            }
        }
        // A random wait of 2 to 40 milliseconds lets the kill land at a different point of a save
        // each run.
        usleep(std::uniform_int_distribution<int>(2000, 40000)(random));
        kill(child, SIGKILL);
        // Reaping the child before reading makes sure no write is still in flight.
        waitpid(child, nullptr, 0);

        const std::string ann = d.read("char_configs/Ann.cfg");
        const std::string system = d.read("tarn_hollow.cfg");
        // When Ann's file has text, it must hold its closing root tag and load with the right
        // name, which a partly written file would not.
        if (!ann.empty()) {
            EXPECT_THAT(ann, HasSubstr("</single_config>\n"));
            ZvConfig config(d.dir.path().c_str());
            config.load_system_config_file();
            const single_config *loaded = config.get_or_load("Ann");
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->name, "Ann");
        }
        if (!system.empty()) {
            EXPECT_THAT(system, HasSubstr("</system_config_list>\n"));
        }
    }
    // Whatever the kills left behind is older than a minute at the next start.
    std::vector<std::string> before = d.listing();
    for (const std::string &name : before) {
        // Every entry is dated an hour back, past the age at which start-up removes a temporary of
        // a save.
        struct utimbuf old = {time(nullptr) - 3600, time(nullptr) - 3600};
        utime(d.path(name).c_str(), &old);
    }
    // Written after the backdating, this temporary is fresh and must survive the start-up.
    d.write("char_configs/Bob.cfg.tmp-x1y2z3", "a save in progress elsewhere");
    ZvConfig config(d.dir.path().c_str());
    config.load_system_config();
    // Any temporaries the kills left are gone, and only the final files and Bob's fresh temporary
    // remain.
    EXPECT_EQ(d.listing(), (std::vector<std::string>{"char_configs", "char_configs/Ann.cfg",
                                                      "char_configs/Bob.cfg.tmp-x1y2z3",
                                                      "tarn_hollow.cfg"}));
}

}  // namespace
