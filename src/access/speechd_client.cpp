/*
 * Wraps one libspeechd connection, opened by open and closed by the destructor. say and cancel use
 * connection_ without checking it, so they need a successful open first; the worker calls them
 * only while its connection is open.
 */
#include "access/speechd_client.h"

#include <libspeechd.h>

#include <cstdlib>

struct xirr_speechd_client::handle {
    SPDConnection *spd;
};

xirr_speechd_client::xirr_speechd_client() = default;

xirr_speechd_client::~xirr_speechd_client()
{
    if (connection_)
        spd_close(connection_->spd);
}

bool xirr_speechd_client::open(std::string *error)
{
    char *message = nullptr;
    // Threaded mode, with autospawn on so that libspeechd starts the server when none is running.
    SPDConnection *spd = spd_open2("tarn-hollow", "game", nullptr, SPD_MODE_THREADED, nullptr, 1, &message);
    if (!spd)
        *error = message ? message : "no connection";
    else
        connection_.reset(new handle{spd});
    // libspeechd allocates the error message with malloc; free of a null pointer does nothing.
    free(message);
    return spd != nullptr;
}

bool xirr_speechd_client::say(const std::string &text, xirr_speech_priority priority)
{
    const SPDPriority level = priority == XIRR_SPEECH_IMPORTANT ? SPD_IMPORTANT : SPD_MESSAGE;
    return spd_say(connection_->spd, level, text.c_str()) >= 0;
}

void xirr_speechd_client::cancel()
{
    spd_cancel(connection_->spd);
}
