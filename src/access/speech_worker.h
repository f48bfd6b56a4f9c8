#pragma once
// xirr_speech_worker: the "speak it myself" backend. A speech server's
// calls can block for ever (speech-dispatcher with no audio device does),
// so none is made on the user-interface thread: say() and stop() only
// queue work for a worker thread, which opens the connection on its first
// line and speaks line by line. The queue holds at most max_queue lines
// (the oldest give way). The destructor waits at most shutdown_wait for
// the worker and leaves a stuck one behind; it owns what it uses and
// closes the connection itself.

#include "access/speech_backend.h"

#include <chrono>
#include <memory>
#include <string>

// The speech server as the worker uses it; every call may block.
class xirr_speech_client {
public:
    virtual ~xirr_speech_client() = default;
    // Connects; on failure answers false and sets *error.
    virtual bool open(std::string *error) = 0;
    virtual bool say(const std::string &text, xirr_speech_priority priority) = 0;
    virtual void cancel() = 0;
};

class xirr_speech_worker final : public xirr_speech_backend {
public:
    static constexpr size_t max_queue = 64;
    static constexpr std::chrono::milliseconds shutdown_wait{250};
    // After a failed connection, lines are dropped for this long before
    // the worker tries again.
    static constexpr std::chrono::milliseconds retry_after{10000};

    explicit xirr_speech_worker(std::unique_ptr<xirr_speech_client> client);
    ~xirr_speech_worker() override;

    void say(const std::vector<xirr_spoken_line> &lines) override;
    void stop() override;
    // The connection failed since the last call (once per failure), with
    // the reason; the window tells the player.
    bool take_failure(std::string *reason);

private:
    struct shared;
    std::shared_ptr<shared> shared_;
};
