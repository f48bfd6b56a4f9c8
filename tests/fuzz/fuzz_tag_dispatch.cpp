// Fuzzes the tag dispatcher and the client setting commands of "config"
// with a sequence of tagged messages, as the stream decoder hands them over.
// The input is cut at every 0xfe into messages; a message's first byte picks
// its name from the tags the client knows (or, past the table, takes the
// bytes up to the first NUL as the name), the rest is the payload. The
// window behind the dispatcher does nothing; under the sanitizers the
// dispatcher's state must stay valid: a login state of 0 to 3 and a text
// target that is the main display or a popup the window reported.

#include "app/config_commands.h"
#include "config/zv_config.h"
#include "game/tag_dispatch.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

const char *const names[] = {
    "login", "map", "walkfail", "dirs", "areaname", "combat", "ncombat", "uuid", "enemyhp", "group",
    "xpp", "event", "hp", "sound", "bclear", "window_create", "append", "unappend", "chdiv", "chudiv",
    "divert", "undivert", "config", "skystate", "icons", "b1", "b12", "b13", "b3t", "bf1", "bf9",
};
constexpr int popup_id = 7;   // the one popup window, "inventory"

// The window: every display exists and ignores what it gets; "config"
// commands run for real on the configuration.
class quiet_window final : public xirr_dispatch_callbacks {
public:
    explicit quiet_window(ZvConfig &config) : commands_(config, nullptr) {}

    void set_title(const char *) override {}
    void logged_in() override {}
    void identifier_changed(const char *) override {}
    void pong() override {}
    void process_command(const char *) override {}
    void config_command(const char *payload) override { commands_.config_cmd_process(payload); }
    int find_popup(const char *name) override { return strcmp(name, "inventory") == 0 ? popup_id : 0; }
    void suspend_updates(int) override {}
    void resume_updates(int) override {}
    void clear(int) override {}
    void repaint(int) override {}
    int scroll_position(int) override { return 0; }
    void set_scroll_position(int, int) override {}
    void scroll_to_end(int) override {}
    void reset_colours(int) override {}
    void show(int, const char *) override {}
    void colour_flash(int, const char *) override {}
    int automap_data(const char *, size_t) override { return 1; }
    int automap_walkfail(const char *, size_t) override { return 1; }
    int automap_title(const char *, size_t) override { return 1; }
    int automap_combat(int) override { return 1; }
    int automap_exits(int) override { return 1; }
    int direction_buttons_enable(int) override { return 1; }
    int direction_buttons_exits(int) override { return 1; }
    int enemy_hp(const char *, size_t) override { return 1; }
    int experience(const char *, size_t) override { return 1; }
    int hit_points(const char *, size_t) override { return 1; }
    int group(const char *, size_t) override { return 1; }
    int sound(const char *, size_t) override { return 1; }
    int hint_buttons_clear() override { return 1; }
    int hint_button(int, const char *, const char *, size_t) override { return 1; }
    int fkey_button(int, const char *, const char *, size_t) override { return 1; }
    int popup_create(const char *, size_t) override { return 1; }
    int channel_divert(const char *) override { return 1; }
    int channel_undivert() override { return 1; }
    int sky_state(const char *, size_t) override { return 1; }
    int icons(const char *, size_t) override { return 1; }

private:
    xirr_config_commands commands_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ZvConfig config(nullptr);   // no directory: nothing is ever written
    quiet_window window(config);
    xirr_tag_dispatch dispatch(&window, config);

    const std::string input(reinterpret_cast<const char *>(data), size);
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\xfe', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string message = input.substr(start, end - start);
        start = end + 1;
        if (message.empty())
            continue;
        const size_t pick = static_cast<unsigned char>(message[0]);
        std::string name, payload;
        if (pick < sizeof names / sizeof names[0]) {
            name = names[pick];
            payload = message.substr(1);
        } else {
            const size_t nul = message.find('\0', 1);
            name = message.substr(1, std::min<size_t>(nul == std::string::npos ? 63 : nul - 1, 63));
            payload = nul == std::string::npos ? "" : message.substr(nul + 1);
        }
        payload = payload.substr(0, 14999).c_str();   // as the decoder hands it: NUL-terminated
        dispatch.process_tagged_data(name.c_str(), payload.c_str(), payload.size());
        require(dispatch.login_state() >= 0 && dispatch.login_state() <= 3);
        require(dispatch.text_target() == xirr_tag_dispatch::main_display ||
                dispatch.text_target() == popup_id);
    }
    return 0;
}
