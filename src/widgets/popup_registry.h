#pragma once
// xirr_popup_registry: the live popups by name, in the orders the client
// shows them. Each popup gets an id that is never handed out again, so a
// text target or a menu entry that outlives its popup finds nothing rather
// than another popup. The first menu_items popups get the menu ids 94.. in
// order of creation; the Ctrl+digit order is the bar's (newest first) and
// then the menu-only popups (newest first). The number of live popups is
// capped: the server chooses the names. No window here.

#include <string>
#include <vector>

class xirr_popup_registry {
public:
    static constexpr int max_popups = 32;
    static constexpr int menu_items = 16;
    static constexpr int first_menu_id = 94;

    struct entry {
        int id;
        std::string name;   // as xirr_popup_name gives it
        int menu_only;
        int menu_id;        // 0 when the menu was full
    };

    // Adds a popup called name (already made a popup name). Returns its id,
    // or 0 when that name is live (ignored) or max_popups are (logged above
    // level 1). A popup past the menu's items gets menu_id 0 (logged).
    int add(const std::string &name, int menu_only);
    // The id of the live popup called name (made a popup name first), or 0.
    int find(const char *name) const;
    int find_by_menu_id(int menu_id) const;
    // The k-th popup (from 1) in Ctrl+digit order, or 0.
    int nth(int k) const;
    // The live popup with that id, or null.
    const entry *get(int id) const;
    // Every popup gone; ids are not reused.
    void clear();

    // Live popups in order of creation.
    const std::vector<entry> &entries() const { return entries_; }

private:
    std::vector<entry> entries_;
    int next_id_ = 1;
    int menu_used_ = 0;
};
