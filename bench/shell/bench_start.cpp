// Process start to main window shown, less the splash's fixed 1500 ms wait, against a bare Qt
// program opening one empty window of the same size; the two run alternately, side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Taken off the real program's time only; the bare one has no such wait.
constexpr double kSplashWaitMs = 1500.0;

// The figures count only when ok is true; it stays false if the pipe fails or the child ends
// without its line.
struct Sample {
    double ms = 0;
    long peakKb = 0;
    bool ok = false;
};

// Starts the program and waits for its "shown" line.
Sample runChild(const std::vector<std::string>& argv) {
    Sample s;
    int out[2];
    if (pipe(out) != 0)
        return s;
    // Started before the fork, so process creation and program loading count too.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> args;
        // The pointers refer to the caller's strings, which outlive the exec; execv needs the
        // closing null.
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execv(args[0], args.data());
        // Reached only if execv fails. The pipe then closes without a line, and the parent returns
        // a sample that is not ok.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the data from a
    // child that died silently.
    close(out[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    // A line may arrive in pieces, so reading goes on until a newline or the end of the data.
    while (text.find('\n') == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(n));
    // Taken before waitpid, so the child's exit is not timed.
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // For "shown 51234" the number starts after six characters, giving 51234 kB.
    if (text.rfind("shown ", 0) == 0) {
        s.ms = std::chrono::duration<double, std::milli>(end - start).count();
        s.peakKb = std::atol(text.c_str() + 6);
        s.ok = true;
    }
    return s;
}

// The static makes the folder once per process, so all starts share one database.
std::string dataDir() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/zarvik-bench-XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    return dir;
}

void BM_StartToMainWindow(benchmark::State& state) {
    const std::vector<std::string> zarvik = {ZARVIK_CHILD, "--data-dir", dataDir()};
    const std::vector<std::string> bare = {BARE_CHILD};
    runChild(zarvik); // creates the database once, so every measured start reads it
    double zarvikMs = 0, bareMs = 0;
    double zarvikKb = 0, bareKb = 0;
    int n = 0;
    for (auto _ : state) {
        const Sample b = runChild(bare);
        const Sample z = runChild(zarvik);
        if (!b.ok || !z.ok) {
            state.SkipWithError("a child did not report its window");
            break;
        }
        // A start of 1740 ms counts as 240 ms, passed on as 0.24 because SetIterationTime takes
        // seconds.
        const double zMs = z.ms - kSplashWaitMs;
        state.SetIterationTime(zMs / 1000.0);
        zarvikMs += zMs;
        bareMs += b.ms;
        zarvikKb += double(z.peakKb);
        bareKb += double(b.peakKb);
        ++n;
    }
    // Without a completed pair the averages below would divide by zero.
    if (n == 0)
        return;
    state.counters["zarvik_ms"] = zarvikMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["time_ratio"] = zarvikMs / bareMs;
    state.counters["zarvik_peak_kB"] = zarvikKb / n;
    state.counters["bare_peak_kB"] = bareKb / n;
    state.counters["memory_ratio"] = zarvikKb / bareKb;
}

} // namespace

// Manual time is needed because each iteration also runs the bare child and sits through the
// splash wait.
BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
