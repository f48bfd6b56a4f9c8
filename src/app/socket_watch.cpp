#include "app/socket_watch.h"

#include "foundation/debug_log.h"

#include <wx/evtloop.h>

void xirr_socket_watch::follow(int descriptor)
{
    if (descriptor == descriptor_)
        return;
    stop();
    descriptor_ = descriptor;
    if (descriptor < 0)
        return;
    source_ = wxEventLoopBase::AddSourceForFD(descriptor, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION);
    // Without the watch the main tick still polls: the client is slower,
    // not deaf. The descriptor is kept, so the attempt is not repeated.
    if (!source_ && xirr_debug_level > 0)
        xirr_debug_printf("Warning in xirr_socket_watch::follow() - cannot watch descriptor %d.\n", descriptor);
}

void xirr_socket_watch::stop()
{
    delete source_;
    source_ = nullptr;
    descriptor_ = -1;
}
