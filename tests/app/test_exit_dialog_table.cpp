/*
 * Checks the exit dialog table: which dialog a save-and-quit, close or disconnect request brings
 * up for a connection and login state, the two fixed logoff line sequences, that every dialog's
 * buttons carry an action and a log line under the dialog's class name, and that the watch reports
 * each change of the connection and login pair.
 */
#include "app/exit_dialog_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExitDialogTable, OnlyAConnectedCharacterIsAsked)
{
    // With a live connection, login state 1 gets the newbie dialogs and 2 the ordinary ones; every
    // other combination listed asks nothing.
    struct {
        xirr_exit_request request;
        int connected, login_state;
        xirr_exit_dialog_id expected;
    } cases[] = {
        {XIRR_REQUEST_SAVE_AND_QUIT, 1, 1, XIRR_NEWBIE_QUIT_DIALOG},
        {XIRR_REQUEST_SAVE_AND_QUIT, 1, 2, XIRR_SAVE_QUIT_DIALOG},
        {XIRR_REQUEST_CLOSE, 1, 1, XIRR_NEWBIE_QUIT_DIALOG},
        {XIRR_REQUEST_CLOSE, 1, 2, XIRR_PGM_EXIT_DIALOG},
        {XIRR_REQUEST_DISCONNECT, 1, 1, XIRR_NEWBIE_DISCONNECT_DIALOG},
        {XIRR_REQUEST_DISCONNECT, 1, 2, XIRR_DISCONNECT_DIALOG},
        // At the login prompt, logging off, or with the connection gone
        // (the login state may lag behind it) nothing is asked.
        {XIRR_REQUEST_CLOSE, 1, 0, XIRR_NO_EXIT_DIALOG},
        {XIRR_REQUEST_CLOSE, 1, 3, XIRR_NO_EXIT_DIALOG},
        {XIRR_REQUEST_SAVE_AND_QUIT, 0, 2, XIRR_NO_EXIT_DIALOG},
        {XIRR_REQUEST_DISCONNECT, 0, 1, XIRR_NO_EXIT_DIALOG},
        {XIRR_REQUEST_DISCONNECT, 1, 3, XIRR_NO_EXIT_DIALOG},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xirr_exit_dialog_for(c.request, c.connected, c.login_state), c.expected)
            << c.request << " " << c.connected << " " << c.login_state;
}

// Renders a logoff sequence as one string: '+' marks an echoed line, '-' one that is not, and '|'
// ends each line, so an empty first line shows as "-|".
std::string sequence(const xirr_logoff_line (&lines)[XIRR_LOGOFF_LINES])
{
    std::string text;
    for (const xirr_logoff_line &l : lines)
        text += std::string(l.echo ? "+" : "-") + l.line + "|";
    return text;
}

TEST(ExitDialogTable, LogoffSequences)
{
    // The forced sequence uses "quit -f" and echoes none of its lines; the polite one echoes only
    // its last quit.
    EXPECT_EQ(sequence(xirr_forced_logoff), "-|-recall|-quit -f|-recall|-quit -f|");
    EXPECT_EQ(sequence(xirr_polite_logoff), "-|-recall|-quit|-recall|+quit|");
}

TEST(ExitDialogTable, EveryButtonActsAndLogsUnderItsDialogsName)
{
    for (const xirr_exit_dialog_text &d : xirr_exit_dialog_texts) {
        // Every dialog needs an affirmative label and a cancel; the negative button is optional
        // and skipped below when it has no label.
        ASSERT_TRUE(d.affirmative.label && d.cancel) << d.title;
        EXPECT_NE(d.affirmative.action, XIRR_EXIT_NOTHING) << d.title;
        for (const xirr_exit_button *b : {&d.affirmative, &d.negative}) {
            if (!b->label)
                continue;
            // rfind from position 0 is a prefix test: the log line must begin with the class name
            // and "::".
            EXPECT_EQ(std::string(b->log_line).rfind(std::string(d.class_name) + "::", 0), 0u);
        }
    }
    // Spot checks tie the program-exit dialog's negative button to shutdown and each logoff kind
    // to its dialog's affirmative button.
    EXPECT_EQ(xirr_exit_dialog_texts[XIRR_PGM_EXIT_DIALOG].negative.action, XIRR_EXIT_SHUTDOWN);
    EXPECT_EQ(xirr_exit_dialog_texts[XIRR_DISCONNECT_DIALOG].affirmative.action,
              XIRR_EXIT_POLITE_LOGOFF);
    EXPECT_EQ(xirr_exit_dialog_texts[XIRR_SAVE_QUIT_DIALOG].affirmative.action,
              XIRR_EXIT_FORCED_LOGOFF);
}

TEST(ExitDialogTable, WatchSeesEveryChangeOfConnectionOrLoginState)
{
    xirr_exit_dialog_watch watch;
    // changed returns 1 only when the pair differs from the last one seen; starting from 0, 0, the
    // first call reports nothing.
    EXPECT_EQ(watch.changed(0, 0), 0);
    EXPECT_EQ(watch.changed(1, 0), 1);
    EXPECT_EQ(watch.changed(1, 0), 0);
    EXPECT_EQ(watch.changed(1, 2), 1);
    EXPECT_EQ(watch.changed(1, 2), 0);
    EXPECT_EQ(watch.changed(0, 2), 1);   // the connection ended
    // A later drop of the login state to 0 still counts, though the connection had already ended.
    EXPECT_EQ(watch.changed(0, 0), 1);
}

}  // namespace
