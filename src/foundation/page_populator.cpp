#include "foundation/page_populator.h"

#include "foundation/xirr_thread.h"
#include "foundation/zeroed_array.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

struct populate_job {
    enum state_t { queued, running, done };
    void *start;
    size_t bytes;
    state_t state;
};

// A request stays here until it is withdrawn. Each growing store has a
// request or two open at a time; beyond that requests are refused, and the
// writer makes its pages resident itself.
constexpr int job_capacity = 16;

struct page_populator {
    std::mutex mutex;
    std::condition_variable queued;   // the worker waits for a job
    std::condition_variable done;     // withdraw() waits for a running job
    populate_job jobs[job_capacity];
    int count = 0;
    int worker = 0;   // 1 started, -1 could not be started
};

// Never destroyed: the detached worker may still wait on it at exit.
page_populator &populator()
{
    static page_populator *instance = new page_populator;
    return *instance;
}

populate_job *find_job(page_populator &p, void *start)
{
    populate_job *end = p.jobs + p.count;
    populate_job *job = std::find_if(p.jobs, end, [start](const populate_job &j) { return j.start == start; });
    return job == end ? nullptr : job;
}

void run_worker(int)
{
    page_populator &p = populator();
    std::unique_lock<std::mutex> lock(p.mutex);
    for (;;) {
        populate_job *job = nullptr;
        p.queued.wait(lock, [&p, &job] {
            job = std::find_if(p.jobs, p.jobs + p.count,
                               [](const populate_job &j) { return j.state == populate_job::queued; });
            return job != p.jobs + p.count;
        });
        // Jobs are removed only by withdraw(), which waits while one runs.
        job->state = populate_job::running;
        const populate_job work = *job;
        lock.unlock();
        xirr_pages_prefault(work.start, work.bytes);
        lock.lock();
        find_job(p, work.start)->state = populate_job::done;
        p.done.notify_all();
    }
}

}  // namespace

int xirr_page_populator_request(void *start, size_t bytes)
{
    page_populator &p = populator();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.worker == 0)
        p.worker = xirr_thread_create("page populator", run_worker, 0) ? 1 : -1;
    if (p.worker < 0 || p.count == job_capacity || find_job(p, start))
        return 0;
    p.jobs[p.count++] = populate_job{start, bytes, populate_job::queued};
    p.queued.notify_one();
    return 1;
}

int xirr_page_populator_withdraw(void *start)
{
    page_populator &p = populator();
    std::unique_lock<std::mutex> lock(p.mutex);
    populate_job *job = find_job(p, start);
    if (!job)
        return 0;
    if (job->state == populate_job::running) {
        p.done.wait(lock, [&p, start] { return find_job(p, start)->state != populate_job::running; });
        job = find_job(p, start);
    }
    const bool made_resident = job->state == populate_job::done;
    std::copy(job + 1, p.jobs + p.count, job);
    p.count--;
    return made_resident;
}

void xirr_pages_ahead::reached(void *start, size_t bytes)
{
    void *asked = ahead_;
    ahead_ = nullptr;
    // A wait for the worker is never longer than doing its work here.
    const bool resident = asked && xirr_page_populator_withdraw(asked) && asked == start;
    if (!resident)
        xirr_pages_prefault(start, bytes);
}

void xirr_pages_ahead::ask(void *next, size_t bytes)
{
    settle();
    if (xirr_page_populator_request(next, bytes))
        ahead_ = next;
}

void xirr_pages_ahead::settle()
{
    if (ahead_)
        xirr_page_populator_withdraw(ahead_);
    ahead_ = nullptr;
}
