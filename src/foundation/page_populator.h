#pragma once
// Makes memory resident on a worker thread, ahead of the thread that will
// write it: the kernel's zeroing and mapping of fresh pages, about a fifth of
// the client's time in a flood of text when done by the writer, then runs
// beside the ingest instead of inside it. One worker serves the whole process; it is
// started at the first request. Safe to call from any thread.

#include <cstddef>

// Queues start .. start + bytes to be made resident as xirr_pages_prefault()
// does. Returns 0, with nothing queued, when the queue is full or the worker
// could not be started. The memory must stay mapped until
// xirr_page_populator_withdraw(start) has returned.
int xirr_page_populator_request(void *start, size_t bytes);

// Ends the request for start: returns 1 when the worker made its pages
// resident, waiting for it while it is at them, and 0 when the request was
// still queued (it is dropped) or never made. Afterwards the worker no longer
// touches the memory.
int xirr_page_populator_withdraw(void *start);

// Memory written in order, group by group, made resident one group ahead of
// the writer. Not thread-safe: it belongs to the writer.
class xirr_pages_ahead {
public:
    xirr_pages_ahead() = default;
    ~xirr_pages_ahead() { settle(); }
    xirr_pages_ahead(const xirr_pages_ahead &) = delete;
    xirr_pages_ahead &operator=(const xirr_pages_ahead &) = delete;

    // The writer is about to write start .. start + bytes: its pages are made
    // resident now, unless the worker did so on the last ask().
    void reached(void *start, size_t bytes);
    // Asks the worker for the memory the writer will reach next.
    void ask(void *next, size_t bytes);
    // Withdraws the request for the group ahead: call it before that memory
    // is moved or freed.
    void settle();

private:
    void *ahead_ = nullptr;
};
