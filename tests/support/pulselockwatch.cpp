// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program by the quit test: watches the libpulse calls
// that must hold the lock of a threaded event loop, and ends the process
// with a message when one does not.
//
// libpulse's threaded loop runs its own thread; whoever touches a connection
// from another thread must hold the loop's lock. Disconnecting without it
// edits the loop's list of sockets while the loop's thread may be walking
// it, and libpulse then aborts at random ("io_events_please_scan == 0"),
// seldom enough to pass a hundred runs. This watch turns each such call
// into a failure of the run that made it.

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

extern "C" {
struct pa_threaded_mainloop;
struct pa_mainloop_api;
struct pa_context;
struct pa_proplist;
}

namespace {

// Few loops and connections are ever made: fixed tables, no allocation.
constexpr std::size_t Slots = 16;

template <typename Key, typename Value>
class Table {
public:
    void put(Key key, Value value)
    {
        for (Entry &entry : m_entries) {
            Key expected = nullptr;
            if (entry.key.compare_exchange_strong(expected, key) || expected == key) {
                entry.value.store(value);
                return;
            }
        }
    }

    Value get(Key key) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.key.load() == key)
                return entry.value.load();
        }
        return nullptr;
    }

private:
    struct Entry {
        std::atomic<Key> key{nullptr};
        std::atomic<Value> value{nullptr};
    };
    std::array<Entry, Slots> m_entries;
};

Table<pa_mainloop_api *, pa_threaded_mainloop *> loopOfApi;
Table<pa_context *, pa_threaded_mainloop *> loopOfContext;
// Each loop whose thread runs, to itself; a stopped loop has no thread to race.
Table<pa_threaded_mainloop *, pa_threaded_mainloop *> runningLoops;

// The loops this thread holds the lock of, with how often.
struct Held {
    pa_threaded_mainloop *loop = nullptr;
    int depth = 0;
};
thread_local std::array<Held, Slots> held;

int &depthOf(pa_threaded_mainloop *loop)
{
    for (Held &entry : held) {
        if (entry.loop == loop)
            return entry.depth;
    }
    for (Held &entry : held) {
        if (entry.depth == 0) {
            entry.loop = loop;
            return entry.depth;
        }
    }
    static thread_local int overflow = 0;
    return overflow;
}

// The real function, from libpulse: the program loads it with its sound
// module, out of the global scope that RTLD_NEXT searches.
template <typename Function>
Function next(const char *name)
{
    void *library = ::dlopen("libpulse.so.0", RTLD_LAZY | RTLD_NOLOAD);
    void *symbol = library ? ::dlsym(library, name) : ::dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "pulse lock watch: no %s to wrap\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

} // namespace

extern "C" {

pa_mainloop_api *pa_threaded_mainloop_get_api(pa_threaded_mainloop *loop)
{
    static const auto real = next<pa_mainloop_api *(*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_get_api");
    pa_mainloop_api *api = real(loop);
    loopOfApi.put(api, loop);
    return api;
}

pa_context *pa_context_new(pa_mainloop_api *api, const char *name)
{
    static const auto real = next<pa_context *(*)(pa_mainloop_api *, const char *)>("pa_context_new");
    pa_context *context = real(api, name);
    if (context && loopOfApi.get(api))
        loopOfContext.put(context, loopOfApi.get(api));
    return context;
}

pa_context *pa_context_new_with_proplist(pa_mainloop_api *api, const char *name, const pa_proplist *properties)
{
    static const auto real = next<pa_context *(*)(pa_mainloop_api *, const char *, const pa_proplist *)>(
        "pa_context_new_with_proplist");
    pa_context *context = real(api, name, properties);
    if (context && loopOfApi.get(api))
        loopOfContext.put(context, loopOfApi.get(api));
    return context;
}

int pa_threaded_mainloop_start(pa_threaded_mainloop *loop)
{
    static const auto real = next<int (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_start");
    const int result = real(loop);
    if (result >= 0)
        runningLoops.put(loop, loop);
    return result;
}

void pa_threaded_mainloop_stop(pa_threaded_mainloop *loop)
{
    static const auto real = next<void (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_stop");
    real(loop);
    runningLoops.put(loop, nullptr);
}

void pa_threaded_mainloop_lock(pa_threaded_mainloop *loop)
{
    static const auto real = next<void (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_lock");
    real(loop);
    ++depthOf(loop);
}

void pa_threaded_mainloop_unlock(pa_threaded_mainloop *loop)
{
    static const auto real = next<void (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_unlock");
    --depthOf(loop);
    real(loop);
}

void pa_context_disconnect(pa_context *context)
{
    static const auto real = next<void (*)(pa_context *)>("pa_context_disconnect");
    static const auto inThread = next<int (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_in_thread");
    if (pa_threaded_mainloop *loop = loopOfContext.get(context)) {
        if (runningLoops.get(loop) && depthOf(loop) <= 0 && !inThread(loop)) {
            std::fputs("pulse lock watch: a connection of a threaded loop was disconnected without the loop's "
                       "lock, from outside the loop's thread\n",
                       stderr);
            std::abort();
        }
    }
    real(context);
}

} // extern "C"
