// Window test of the socket watch: the toolkit's event loop wakes the main
// window when the followed descriptor turns readable or hangs up, and never
// for a descriptor it no longer follows. The callback reads what is there,
// as the window's poll does, and stops the watch at the end of the stream.

#include "app/socket_watch.h"

#include "../window_test_support.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

struct socket_pair {
    int ends[2] = {-1, -1};
    socket_pair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0); }
    ~socket_pair()
    {
        for (int end : ends)
            if (end >= 0)
                close(end);
    }
    void send_byte() { ASSERT_EQ(write(ends[1], "x", 1), 1); }
    void hang_up()
    {
        close(ends[1]);
        ends[1] = -1;
    }
};

struct watched_socket {
    int followed = -1;
    int wakes = 0;
    int ends_seen = 0;
    xirr_socket_watch watch{[this] { ready(); }};

    void follow(int descriptor)
    {
        followed = descriptor;
        watch.follow(descriptor);
    }
    void ready()
    {
        wakes++;
        char buffer[64];
        const ssize_t n = read(followed, buffer, sizeof buffer);
        if (n == 0) {
            ends_seen++;
            follow(-1);   // from inside the watch's own callback, as the window does
        }
    }
};

TEST(SocketWatch, WakesForDataAndHangUpOfTheFollowedDescriptorOnly)
{
    watched_socket s;
    socket_pair first, second;

    s.follow(first.ends[0]);
    th_window::pump_for(100);
    EXPECT_EQ(s.wakes, 0) << "nothing to read yet";
    first.send_byte();
    EXPECT_TRUE(th_window::pump_until([&] { return s.wakes > 0; }));

    // Data for a descriptor the watch has moved on from wakes no one.
    s.follow(second.ends[0]);
    s.wakes = 0;
    first.send_byte();
    th_window::pump_for(100);
    EXPECT_EQ(s.wakes, 0);
    second.hang_up();
    EXPECT_TRUE(th_window::pump_until([&] { return s.ends_seen > 0; }));

    // Stopped: nothing more, although the hung-up socket stays readable.
    s.wakes = 0;
    th_window::pump_for(100);
    EXPECT_EQ(s.wakes, 0);
}

}  // namespace

int main(int argc, char **argv)
{
    return th_window::run_all_tests(argc, argv);
}
