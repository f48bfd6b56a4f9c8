// Batching, priorities and interruption of the screen-reader mode's voice.
#include "access/speech_announcer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records each batch handed over for speech and the order of say and stop calls in a log the
// fixture owns, so the test can read it after the backend has moved into the announcer.
struct fake_backend final : xirr_speech_backend {
    struct log {
        std::vector<std::vector<xirr_spoken_line>> batches;
        std::vector<std::string> events;   // "say N" and "stop", in order
    };
    explicit fake_backend(log &l) : log_(l) {}
    void say(const std::vector<xirr_spoken_line> &lines) override
    {
        log_.batches.push_back(lines);
        log_.events.push_back("say " + std::to_string(lines.size()));
    }
    void stop() override { log_.events.push_back("stop"); }
    log &log_;
};

struct AnnouncerTest : ::testing::Test {
    fake_backend::log log;
    // log is declared first, so it is built before and destroyed after the announcer, and the
    // backend's reference stays valid for the announcer's whole life.
    xirr_speech_announcer announcer{std::make_unique<fake_backend>(log)};

    void text(const std::string &bytes) { announcer.game_text(bytes.data(), bytes.size()); }
    // Ticks until the next batch is due, and that tick.
    void next_batch()
    {
        for (int i = 0; i < xirr_speech_announcer::ticks_per_batch; i++)
            announcer.tick();
    }
};

}  // namespace

TEST_F(AnnouncerTest, LinesOfOneTickGoOutAsOneBatchInOrder)
{
    text("You enter the hall.\r\nA guard is here.\r\n");
    // An empty read must add no line and must not split the lines around it.
    text("");
    const std::string alert = "\nConnection lost.\n";
    // The client's text carries bare newlines; the empty line before it yields nothing and the
    // line itself comes out as important.
    announcer.client_text(alert.data(), alert.size());
    text("Reconnecting...\r\n");
    announcer.tick();
    announcer.tick();   // nothing new: no empty batch
    ASSERT_EQ(log.batches.size(), 1u);
    const std::vector<xirr_spoken_line> &batch = log.batches[0];
    ASSERT_EQ(batch.size(), 4u);
    EXPECT_EQ(batch[0].text, "You enter the hall.");
    EXPECT_EQ(batch[1].text, "A guard is here.");
    EXPECT_EQ(batch[2].text, "Connection lost.");
    EXPECT_EQ(batch[2].priority, XIRR_SPEECH_IMPORTANT);
    EXPECT_EQ(batch[3].text, "Reconnecting...");
    EXPECT_EQ(batch[3].priority, XIRR_SPEECH_MESSAGE);
    // Game lines keep the ordinary priority; only the client's own message is raised.
    EXPECT_EQ(batch[0].priority, XIRR_SPEECH_MESSAGE);
}

TEST_F(AnnouncerTest, InterruptStopsSpeechAndDropsWhatWasNotSaid)
{
    text("first\r\n");
    announcer.tick();
    text("second\r\nthird\r\n");
    // The interrupt comes after the batch with 'first' but before the next one, so 'second' and
    // 'third' never reach the backend.
    announcer.interrupt();
    next_batch();
    text("after\r\n");
    next_batch();
    // The single stop lies between the batch of 'first' and that of 'after'.
    EXPECT_EQ(log.events, (std::vector<std::string>{"say 1", "stop", "say 1"}));
    EXPECT_EQ(log.batches.back()[0].text, "after");
}

TEST_F(AnnouncerTest, BatchesArePacedAndKeepEveryLine)
{
    const int ticks = 3 * xirr_speech_announcer::ticks_per_batch;
    // One line per tick across three pauses: lines arriving while the next batch is not yet due
    // are queued, not dropped.
    for (int i = 0; i < ticks; i++) {
        text("line " + std::to_string(i) + "\r\n");
        announcer.tick();
    }
    next_batch();
    // The first batch goes out at the first tick; each later one gathers what arrived during its
    // pause, and the closing wait flushes the rest.
    ASSERT_EQ(log.batches.size(), 4u) << "the first at once, then one per pause";
    std::vector<std::string> heard;
    for (const auto &batch : log.batches)
        for (const xirr_spoken_line &line : batch)
            heard.push_back(line.text);
    ASSERT_EQ(heard.size(), static_cast<size_t>(ticks));
    for (int i = 0; i < ticks; i++)
        EXPECT_EQ(heard[i], "line " + std::to_string(i));
}

TEST_F(AnnouncerTest, WhatThePlayerAsksForInterruptsAndIsSaidAtOnce)
{
    text("waiting line\r\n");
    // say_now stops the voice, and the next tick's batch holds only the player's request, as
    // important, not the waiting game line.
    announcer.say_now("Health 10 of 20");
    announcer.tick();
    EXPECT_EQ(log.events, (std::vector<std::string>{"stop", "say 1"}));
    EXPECT_EQ(log.batches[0][0].text, "Health 10 of 20");
    EXPECT_EQ(log.batches[0][0].priority, XIRR_SPEECH_IMPORTANT);
}
