// The getters and setters, what they tell the window code, and the changes
// of configuration at login and by "Use Default Preferences".

#include "config/zv_config.h"

#include "config_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using th_test::config_dir;
using th_test::hook_recorder;

namespace {

// A first start in an empty directory, with the recorder attached.
struct started_config {
    // Declared before config on purpose: members are built in declaration order, so the directory
    // exists before ZvConfig is constructed from its path.
    config_dir d;
    ZvConfig config{d.dir.path().c_str()};
    hook_recorder seen;

    // Loading comes before attaching the recorder, so hooks fired by the first load are not
    // counted and every count in a test starts from the first-start state.
    started_config()
    {
        config.load_system_config_file();
        seen.attach(config);
    }
};

// Each case runs on its own fresh fixture, so recorded changes and reports never carry over
// between rows; for example the input height row sets 5, reads back 48, and sees one change call
// but no report.
TEST(ConfigSetters, ActAsTheirSettingsSay)
{
    struct {
        const char *what;
        // The setting written and then read back through get_setting.
        xirr_config_setting id;
        int value;
        // What get_setting returns after the write, which differs from value when the setter
        // clamps, masks or falls back.
        int stored;
        int changes;   // calls of setting_changed
        int reports;   // settings reports made due
    } cases[] = {
        {"unchanged on-change setting does nothing", xirr_cfg_hint_button_enable, 1, 1, 0, 0},
        {"changed on-change setting is reported", xirr_cfg_hint_button_enable, 0, 0, 1, 1},
        {"keypad walking is never reported", xirr_cfg_keypad_walking, 0, 0, 1, 0},
        {"keypad walking acts even when unchanged", xirr_cfg_keypad_walking, 1, 1, 1, 0},
        {"an always-reported setting reports unchanged values", xirr_cfg_font_colors_setting, 0, 0, 1, 1},
        {"the scroll bar changes without a report", xirr_cfg_mw_scrollbar_enable, 0, 0, 1, 0},
        {"values are brought in range", xirr_cfg_current_layout, 9, 2, 0, 0},
        {"flags keep their low bit", xirr_cfg_status_bar, 2, 0, 1, 1},
        {"stored-only settings tell the windows", xirr_cfg_input_height, 100, 100, 1, 0},
        {"out of range becomes the fallback", xirr_cfg_input_height, 5, 48, 1, 0},
        {"text settings have no int setter", xirr_cfg_font, 5, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new started_config per case resets both the settings and the recorder, which the
        // per-row counts rely on.
        started_config s;
        s.config.set_setting(c.id, c.value);
        EXPECT_EQ(s.config.get_setting(c.id), c.stored);
        EXPECT_EQ((int)s.seen.changes.size(), c.changes);
        EXPECT_EQ(s.seen.reports, c.reports);
    }
}

// Both the named getter and the raw value slot of the current configuration must show 60, and the
// change hook receives the id and value as one pair.
TEST(ConfigSetters, NamedAccessorsReachTheCurrentConfiguration)
{
    started_config s;
    s.config.set_channel_window_height(60);
    EXPECT_EQ(s.config.get_channel_window_height(), 60);
    EXPECT_EQ(s.config.current()->value[xirr_cfg_channel_window_height], 60);
    EXPECT_THAT(s.seen.changes, ElementsAre(Pair(xirr_cfg_channel_window_height, 60)));
}

// The directory does not exist, so loading is never attempted and there is no current
// configuration: setters record nothing, getters give 0 or empty text, and popup lookup still
// returns its default position.
TEST(ConfigSetters, WithoutACurrentConfigurationGettersGiveZero)
{
    ZvConfig config("/nonexistent/th-config-test");
    hook_recorder seen;
    seen.attach(config);
    config.set_sky_bar(0);
    EXPECT_EQ(config.get_sky_bar(), 0);
    EXPECT_STREQ(config.get_name(), "");
    EXPECT_STREQ(config.get_font(), "");
    EXPECT_TRUE(seen.changes.empty());
    EXPECT_EQ(config.lookup_popup("map").x, 48);

    // The log is captured only from here on, so its text holds nothing but apply_font's message
    // and can be compared exactly.
    captured_log log;
    config.apply_font();
    EXPECT_EQ(log.text(), "Error in ZvConfig::apply_font(), null current_char_cfg.\n");
    EXPECT_EQ(seen.fonts_applied, 0);
}

// At first start audio is on, so asking for on again neither starts the output nor reports;
// turning it off stops once, marks 0 and reports once.
TEST(ConfigSystemAudio, StartsAndStopsTheOutputAndFallsBackWhenItCannotStart)
{
    started_config s;
    s.config.SetSystemAudio(1);   // already on
    EXPECT_EQ(s.seen.audio_started, 0);
    EXPECT_EQ(s.seen.reports, 0);

    s.config.SetSystemAudio(0);
    EXPECT_EQ(s.config.GetSystemAudio(), 0);
    EXPECT_EQ(s.seen.audio_stopped, 1);
    EXPECT_THAT(s.seen.audio_marks, ElementsAre(0));
    EXPECT_EQ(s.seen.reports, 1);

    // Clearing the recorder and making the next start fail lets the last block see only the failed
    // attempt: one start, a final mark of 0, the setting left at 0 and a log line.
    s.seen.clear();
    s.seen.audio_starts_ok = 0;
    captured_log log;
    s.config.SetSystemAudio(1);
    EXPECT_EQ(s.config.GetSystemAudio(), 0);
    EXPECT_EQ(s.seen.audio_started, 1);
    EXPECT_EQ(s.seen.audio_marks.back(), 0);
    EXPECT_THAT(log.text(), HasSubstr("ZvConfig::SetSystemAudio() - unable to start audio.  Disabling.\n"));
}

// The first login keeps the same blank configuration object and only names it, so a change made
// before login survives and is saved under the character's file.
TEST(ConfigLogin, TheFirstLoginNamesTheUnnamedConfiguration)
{
    started_config s;
    single_config *blank = s.config.current();
    s.config.set_mw_scrollbar_enable(0);
    // Cleared after the scroll bar change so applied and fonts_applied count only what the login
    // does.
    s.seen.clear();
    s.config.switch_to_character("Ann");
    EXPECT_EQ(s.config.current(), blank);
    EXPECT_STREQ(s.config.get_name(), "Ann");
    EXPECT_EQ(s.config.get_mw_scrollbar_enable(), 0);
    EXPECT_EQ(s.seen.applied, 1);
    EXPECT_EQ(s.seen.fonts_applied, 1);
    EXPECT_GE(s.seen.reports, 1);

    ASSERT_EQ(s.config.save_system_config_file(), 1);
    EXPECT_THAT(s.d.read("char_configs/Ann.cfg"), HasSubstr("<mw_scrollbar_enable>0</mw_scrollbar_enable>"));
}

// A second character is created as a copy of the current one, popups included; later changes stay
// with the character that was current, and a restart reopens with the first character current.
TEST(ConfigLogin, AnotherCharacterStartsAsACopyAndEachKeepsItsOwnChanges)
{
    started_config s;
    s.config.switch_to_character("Ann");
    s.config.set_sky_bar(0);
    s.config.store_popup({"map", 1, 2, 3, 4, 0, 0});
    s.config.switch_to_character("Ben");
    EXPECT_STREQ(s.config.get_name(), "Ben");
    EXPECT_EQ(s.config.get_sky_bar(), 0);
    EXPECT_EQ(s.config.lookup_popup("map").width, 3);
    s.config.set_sky_bar(1);

    s.config.switch_to_character("Ann");
    EXPECT_EQ(s.config.get_sky_bar(), 0);
    EXPECT_EQ(s.config.configurations().size(), 2u);

    // Both are saved, whichever is current.
    ASSERT_EQ(s.config.save_system_config_file(), 1);
    // A second ZvConfig on the same directory reads back what was saved, proving that the
    // non-current character was written too.
    ZvConfig reloaded(s.d.dir.path().c_str());
    reloaded.load_system_config_file();
    EXPECT_STREQ(reloaded.get_name(), "Ann");
    reloaded.switch_to_character("Ben");
    EXPECT_EQ(reloaded.get_sky_bar(), 1);
}

// Neither an empty string nor a null pointer switches or applies anything; the log must mention
// the empty name.
TEST(ConfigLogin, AnEmptyNameChangesNothing)
{
    started_config s;
    single_config *before = s.config.current();
    captured_log log;
    s.config.switch_to_character("");
    s.config.switch_to_character(nullptr);
    EXPECT_EQ(s.config.current(), before);
    EXPECT_EQ(s.seen.applied, 0);
    EXPECT_THAT(log.text(), HasSubstr("empty name"));
}

// With no current configuration, create_new_config is passed null as the old configuration, logs
// that, and builds the new one from the font defaults.
TEST(ConfigLogin, CreatingWithoutACurrentConfigurationStartsFromTheDefaults)
{
    ZvConfig config("/nonexistent/th-config-test");
    // The defaults must be set before creating, since the new configuration takes its font text
    // from them.
    config.set_font_defaults("Monospace 8", 8, "Sans 6", 6);
    captured_log log;
    single_config *made = config.create_new_config("Ann", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Ann");
    EXPECT_EQ(made->font, "Monospace 8");
    EXPECT_THAT(log.text(), HasSubstr("Error in ZvConfig::create_new_config(), NULL old config?  Creating new.\n"));
}

// Every flag is moved off its default and the automap size changed, so the reset has something to
// undo in each; only the name, the two fonts with their sizes and the popups are expected to
// survive.
TEST(ConfigReset, DefaultPreferencesKeepNameFontsAndPopups)
{
    started_config s;
    s.config.switch_to_character("Ann");
    s.config.store_font("Monospace 14", 14);
    s.config.store_button_font("Sans 9", 9);
    s.config.store_popup({"map", 1, 2, 3, 4, 0, 0});
    // 1 minus the default gives the other value only for settings whose default is 0 or 1, which
    // is what flags hold.
    for (int id = 0; id < xirr_cfg_count; id++)
        if (xirr_config_settings[id].kind == XIRR_CFG_KIND_FLAG)
            s.config.set_setting((xirr_config_setting)id, 1 - xirr_config_settings[id].default_value);
    s.config.set_automap_size(200);
    s.seen.clear();

    s.config.reset_to_defaults();
    // A default-constructed single_config is the reference for every value the reset must restore.
    single_config expected;
    expected.name = "Ann";
    expected.font = "Monospace 14";
    expected.button_font = "Sans 9";
    expected.value[xirr_cfg_font_size] = 14;
    expected.value[xirr_cfg_button_font_size] = 9;
    // The popups are copied from the result, so the whole-config comparison does not check them;
    // the map lookup below checks that the stored entry survived instead.
    expected.popups = s.config.current()->popups;
    th_test::expect_same_config(*s.config.current(), expected);
    EXPECT_EQ(s.config.lookup_popup("map").x, 1);
    EXPECT_EQ(s.seen.applied, 1);
    EXPECT_EQ(s.seen.changes.size(), 8u);   // the settings whose marks only their setters set
}

// An unknown name gives x and y of 48 and width 0; storing a name again replaces its older entry,
// so two names leave two entries, and the lookup is case sensitive.
TEST(ConfigPopups, LookupsFindTheNewestEntryOfAName)
{
    started_config s;
    single_popup_window none = s.config.lookup_popup("map");
    EXPECT_EQ(none.x, 48);
    EXPECT_EQ(none.y, 48);
    EXPECT_EQ(none.width, 0);

    s.config.store_popup({"map", 1, 2, 3, 4, 5, 6});
    s.config.store_popup({"who", 7, 8, 9, 10, 0, 0});
    s.config.store_popup({"map", 11, 12, 13, 14, 15, 16});
    single_popup_window map = s.config.lookup_popup("map");
    EXPECT_EQ(map.x, 11);
    EXPECT_EQ(map.rows, 16);
    ASSERT_EQ(s.config.current()->popups.size(), 2u);
    EXPECT_EQ(s.config.current()->popups[0].name, "who");
    EXPECT_EQ(s.config.lookup_popup("Map").x, 48);   // names match exactly

    // Names are kept as they can be saved, and found the same way.
    std::string odd = "tab\there" + std::string(200, 'x');
    // This name is longer than max_name_length, and looking it up with the same full string must
    // still find x of 3.
    s.config.store_popup({odd, 3, 3, 3, 3, 0, 0});
    EXPECT_EQ(s.config.current()->popups[0].name.size(), single_popup_window::max_name_length);
    EXPECT_EQ(s.config.lookup_popup(odd.c_str()).x, 3);
}

TEST(ConfigUuid, TheServersIdentifierIsKeptStampedAndSaved)
{
    started_config s;
    // Taken before set_uuid, so a creation time stamped during the call is at least this value.
    const long before = time(nullptr);
    std::string forty(40, 'u');
    // Forty characters go in and only the first 33 are kept.
    s.config.set_uuid(forty.c_str());
    EXPECT_EQ(std::string(s.config.get_uuid()), std::string(33, 'u'));
    EXPECT_GE(s.config.system_settings().uuid_create_time, before);
    EXPECT_EQ(s.config.system_settings().last_voting_time, s.config.system_settings().uuid_create_time);
    // set_uuid only requests a save; save_if_requested performs it and returns 1, and the uuid
    // then appears in the system file.
    EXPECT_EQ(s.config.save_if_requested(), 1);   // the main tick's save
    EXPECT_THAT(s.d.read("tarn_hollow.cfg"), HasSubstr("<uuid>" + std::string(33, 'u') + "</uuid>"));

    ZvConfig restarted(s.d.dir.path().c_str());
    restarted.load_system_config_file();
    EXPECT_EQ(std::string(restarted.get_uuid()), std::string(33, 'u'));
}

// A hostile server repeating "uuid" after many logins: the identifiers of
// one burst cost one save, and a save rewrites only the files that changed.
TEST(ConfigUuid, ABurstOfIdentifiersAfterManyLoginsWritesEachFileAtMostOnce)
{
    // Two hundred logins make two hundred character configurations, so the first full save writes
    // 201 files: one per character and the system file.
    started_config s;
    for (int i = 0; i < 200; i++)
        s.config.switch_to_character(("Hero" + std::to_string(i)).c_str());
    ASSERT_EQ(s.config.save_system_config_file(), 1);
    const long after_first_save = s.config.files_written();
    EXPECT_EQ(after_first_save, 201);   // every character and the system file

    for (int i = 0; i < 100; i++)
        s.config.set_uuid(("uuid" + std::to_string(i)).c_str());
    // A hundred set_uuid calls write nothing themselves; the single later save_if_requested writes
    // just the system file, holding the last identifier.
    EXPECT_EQ(s.config.files_written(), after_first_save);   // nothing written by the tags
    EXPECT_EQ(s.config.save_if_requested(), 1);
    EXPECT_EQ(s.config.files_written(), after_first_save + 1);   // the system file only
    EXPECT_THAT(s.d.read("tarn_hollow.cfg"), HasSubstr("<uuid>uuid99</uuid>"));

    // The same identifier again asks for no save; an unchanged save writes nothing.
    s.config.set_uuid("uuid99");
    // Repeating the current uuid requests no save, and a full save with nothing changed writes no
    // file, so the count stays at one past the first save.
    s.config.save_if_requested();
    s.config.save_system_config_file();
    EXPECT_EQ(s.config.files_written(), after_first_save + 1);
}

TEST(ConfigUuid, AMissingIdentifierBecomesADefaultOne)
{
    // A null uuid is logged and replaced by a default identifier; an empty string also gives a
    // default, and it differs from the first one.
    started_config s;
    captured_log log;
    s.config.set_uuid(nullptr);
    EXPECT_TRUE(th_test::is_default_uuid(s.config.get_uuid())) << s.config.get_uuid();
    EXPECT_THAT(log.text(), HasSubstr("Error in set_uuid(), null string?\n"));
    std::string first = s.config.get_uuid();
    s.config.set_uuid("");
    EXPECT_NE(std::string(s.config.get_uuid()), first);
}

}  // namespace
