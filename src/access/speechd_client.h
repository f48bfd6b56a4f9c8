#pragma once
// xirr_speechd_client: speech-dispatcher through libspeechd, for the
// speech worker (whose thread is the only one to call it). The server is
// found as libspeechd finds it by itself, and started by it when it is not
// running.

#include "access/speech_worker.h"

#include <memory>

class xirr_speechd_client final : public xirr_speech_client {
public:
    xirr_speechd_client();
    ~xirr_speechd_client() override;

    bool open(std::string *error) override;
    bool say(const std::string &text, xirr_speech_priority priority) override;
    void cancel() override;

private:
    struct handle;   // libspeechd's connection type cannot be declared ahead
    std::unique_ptr<handle> connection_;
};
