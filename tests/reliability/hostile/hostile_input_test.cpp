// Hostile and broken input through the apps, as a player or a planted file would give it: each
// row makes its input at test time (large ones too: none is committed), starts the app, and checks
// the exit code, the one error line, and the time and the peak memory the child took, read from
// the child's own resource usage.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; RunChild walks the list to build the child's
// environment.
extern char** environ;

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

#ifndef KRIMBLE_SLOW_BUILD
// Both factors fall back to 1, so a build that defines neither holds the rows to their limits as
// written.
#define KRIMBLE_SLOW_BUILD 1
#endif
#ifndef KRIMBLE_FAT_BUILD
#define KRIMBLE_FAT_BUILD 1
#endif
// The sanitizers and an emulator make the same work slower and larger: the limits scale.
constexpr double kSlow = KRIMBLE_SLOW_BUILD;
// A long, so that the scaled memory limit stays a whole number of MiB; the time factor is a double
// and may be a fraction.
constexpr long kFat = KRIMBLE_FAT_BUILD;

// What one run left behind. The defaults describe a child that never started, and RunChild returns
// them nearly untouched when the spawn fails: since the rows expect 0 or 1, the -1 then fails the
// exit code check.
struct Child {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;
    bool killed = false;  // ran past its time limit
    double seconds = 0;
    long peakMiB = 0;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so callers cannot tell a missing file
// from an empty one.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts argv[0] (no shell) with its output in files, waits at most `limit` seconds (then kills
// it) and reads its resource usage.
Child RunChild(const std::vector<std::string>& argv, const fs::path& dir, double limit,
               const std::vector<std::string>& unsetEnv = {}) {
    // Owns the strings that envp points into. It is filled completely before the first pointer is
    // taken, because a growing vector may move its strings and leave earlier pointers dangling.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        // The "=" makes the whole name match: dropping DISPLAY leaves a variable such as
        // DISPLAY_MODE alone. Searching backwards from position 0 can only find a match at the
        // very start of the entry.
        for (const std::string& name : unsetEnv) drop = drop || entry.rfind(name + "=", 0) == 0;
        if (!drop) env.push_back(entry);
    }
    std::vector<char*> envp, args;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // posix_spawn takes pointers to non-const characters, so the arguments are copied; the copy
    // has to outlive the call, as args only points into it.
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    // Files, not pipes: the loop below only polls and reads nothing until the child is gone, so a
    // child with much to say would block on a full pipe and look like a hang.
    const fs::path out = dir / "child.out", err = dir / "child.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its standard input gets end of file at once instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Truncating matters when a folder is used twice: the largest-level row first runs a seeding
    // child in the same folder, and that child's output must not be read as the second one's.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Child c;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    // Returns the error number itself rather than setting errno, hence strerror(spawned) below. It
    // does no PATH search, so argv[0] has to be a path.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        c.err = std::string("cannot start: ") + std::strerror(spawned);
        return c;
    }
    int status = 0;
    rusage usage{};
    // Polls every 5 ms rather than blocking, so that the time limit can be enforced from this same
    // thread.
    for (;;) {
        // Returns 0 while the child runs and its pid once it has ended, filling in usage for that
        // child. getrusage(RUSAGE_CHILDREN) would not do here: its peak is the largest of all
        // children waited for so far, so one heavy row would count against every later one.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The flag sends the signal once. The loop then goes on until wait4 collects the killed
        // child, so no zombie stays behind and its usage is still read.
        if (c.seconds > limit && !c.killed) {
            kill(pid, SIGKILL);
            c.killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The division rounds down: a peak of 64 MiB and 1023 KiB reads as 64 and still meets a limit
    // of 64.
    c.peakMiB = usage.ru_maxrss / 1024;  // Linux counts it in KiB
    // Only one of these two holds. After a signal, the time limit's SIGKILL included, exitCode
    // keeps its -1.
    if (WIFEXITED(status)) c.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) c.signal = WTERMSIG(status);
    c.out = Slurp(out);
    c.err = Slurp(err);
    return c;
}

// A final newline adds no empty last line, but blank lines in between are kept: "a\n\nb\n" gives
// three lines, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The lines of a run that report a fault: everything on stderr but warnings.
std::vector<std::string> ErrorLines(const Child& c) {
    // A blank line on stderr lacks the warning prefix too, so it counts as an error line and fails
    // the comparison in Check.
    std::vector<std::string> out;
    for (const std::string& l : Lines(c.err))
        if (l.rfind("[warning]", 0) != 0) out.push_back(l);
    return out;
}

void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a child is started on it.
    std::ofstream(p, std::ios::binary) << text;
}

// Writes `count` copies of `item` joined by commas between `head` and `tail`, in chunks: large
// inputs are made here and removed after the row.
void WriteRepeated(const fs::path& p, const std::string& head, const std::string& item, std::size_t count,
                   const std::string& tail) {
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << head;
    std::string chunk;
    for (std::size_t i = 0; i < count; ++i) {
        // Decided by the index and not by whether the chunk is empty: after a flush the chunk is
        // empty, yet the next item still needs its comma.
        if (i) chunk += ',';
        chunk += item;
        // Flushing beyond 1 MiB keeps the test's own memory small while it writes files of many
        // tens of megabytes.
        if (chunk.size() > (1u << 20)) {
            f << chunk;
            chunk.clear();
        }
    }
    f << chunk << tail;
}

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// One input and what must come of it. The row only describes the run: make is called when its turn
// comes, and Check does the judging.
struct Row {
    const char* name;
    // Makes the input under the row's folder and returns the command line.
    std::function<std::vector<std::string>(const fs::path& dir)> make;
    int exitCode;
    // The one error line, with {dir} for the row's folder; empty: no error line at all.
    std::string line;
    // Check multiplies this by kSlow and the memory limit by kFat before it compares.
    double seconds;  // time limit in a plain release build
    long mib;        // peak memory limit in a plain release build
    // A further check after the run (files left alone, output); empty when none.
    std::function<void(const fs::path& dir, const Child& c)> also = {};
};

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again. The pattern must not be empty, since an empty one is found at every
// position and the loop would not end.
std::string Replace(std::string s, const std::string& what, const std::string& with) {
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

// There is no fallback as there is for the two factors: the build has to define the runner's path.
const std::string kRun = KRIMBLE_RUN;

std::vector<std::string> CheckScene(const fs::path& scene) { return {kRun, "--check-scene", scene.string()}; }

// The rows that use this expect exit code 0 together with one error line: a broken file in the
// data folder is reported and the run goes on.
std::vector<std::string> PlayWithData(const fs::path& data) {
    return {kRun, "--data", data.string(), "--store", ":memory:", "--seconds", "0.5"};
}

std::vector<std::string> Script(const fs::path& dir, const std::string& text) {
    WriteText(dir / "run.krs", text);
    return {kRun, "--store", ":memory:", (dir / "run.krs").string()};
}

// Looks through both streams, because the scene's error line may name the settings file's path but
// must quote nothing from inside it.
void NothingSecretShows(const fs::path&, const Child& c) {
    EXPECT_EQ((c.out + c.err).find("ad_sdk_key"), std::string::npos) << "the settings' keys reach no line";
}

// Building the table creates no files. The lambdas do that later, one row at a time, so the large
// inputs never lie on the disk together.
std::vector<Row> Rows() {
    // Shared by the two depth rows; it follows the scene's path in the message.
    const std::string nesting = ": /: : nested deeper than 584 levels of arrays and objects";
    return {
        // Scenes.
        {"children 20 000 deep",
         [](const fs::path& d) {
             // Each copy opens an object and an array, so the depth is about 40 000 levels against
             // a limit of 584. The brackets balance, which leaves the depth as the only reason to
             // refuse the file.
             WriteText(d / "s.json", R"({"objects": [)" + Repeat(R"({"name": "a", "children": [)", 20000) +
                                         Repeat("]}", 20000) + "]}");
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json" + nesting, 2, 64},
        {"a field a million deep",
         [](const fs::path& d) {
             // The depth sits inside a component's field here, not in the tree of objects, so a
             // check made only while walking children would miss it.
             WriteText(d / "s.json", R"({"objects": [{"name": "A", "components": [{"component": "Text", "text": )" +
                                         Repeat("[", 1000000) + Repeat("]", 1000000) + "}]}]}");
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json" + nesting, 2, 64},
        {"25 files that include each other twice over",
         [](const fs::path& d) {
             // Each file names the next one twice. Expanding every include would read the last
             // file 2^24 = 16 777 216 times, while the files together hold only 25 * 60 = 1500
             // objects; the 2 seconds can be met only if repeats are not expanded again.
             for (int i = 0; i < 25; ++i) {
                 std::string objects;
                 for (int k = 0; k < 60; ++k) objects += std::string(k ? "," : "") + R"({"name": "o)" + std::to_string(k) + R"("})";
                 const std::string next = "b" + std::to_string(i + 1) + ".json";
                 WriteText(d / ("b" + std::to_string(i) + ".json"),
                           i < 24 ? R"({"include": [")" + next + R"(", ")" + next + R"("], "objects": [)" + objects + "]}"
                                  : R"({"objects": [)" + objects + "]}");
             }
             return CheckScene(d / "b0.json");
         },
         0, "", 2, 64},
        {"an include of /dev/zero",
         [](const fs::path& d) {
             WriteText(d / "s.json", R"({"include": ["/dev/zero"]})");
             return CheckScene(d / "s.json");
         },
         1,
         "{dir}/s.json: /: include: '/dev/zero' is an absolute path; an include names a file relative to the including "
         "one",
         2, 64},
        {"an include of a link to /dev/zero",
         [](const fs::path& d) {
             // The name itself is relative and stays in the folder, so the refusal has to come
             // from where the link leads.
             WriteText(d / "s.json", R"({"include": ["zero.json"]})");
             fs::create_symlink("/dev/zero", d / "zero.json");
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json: /: include: 'zero.json' is outside the assets folder", 2, 64},
        {"an include of a FIFO",
         [](const fs::path& d) {
             WriteText(d / "s.json", R"({"include": ["fifo.json"]})");
             // Nothing ever writes to this FIFO. A plain open for reading waits for a writer, so a
             // loader that opened it before checking its type would hang until the time limit.
             mkfifo((d / "fifo.json").c_str(), 0600);
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json: /: include: cannot read 'fifo.json' (is a FIFO, not a regular file)", 2, 64},
        {"the user's settings as a material",
         [](const fs::path& d) {
             // Counted from the scene's folder, two steps up reach the row's folder, so the
             // material's path points at this very file without its extension.
             WriteText(d / "data" / "settings.json", R"({"ad_sdk_key": "abc"})");
             WriteText(d / "assets" / "scenes" / "s.json",
                       R"({"objects": [{"name": "A", "components": [{"component": "MeshRenderer",
                                         "materials": ["../../data/settings"]}]}]})");
             return CheckScene(d / "assets" / "scenes" / "s.json");
         },
         1,
         "{dir}/assets/scenes/s.json: /A: MeshRenderer.materials[0]: '../../data/settings' leads outside the assets "
         "folder",
         2, 64, NothingSecretShows},
        {"a font outside the assets folder",
         [](const fs::path& d) {
             // The row makes no such font, and the expected line complains of the path, not of a
             // missing file.
             WriteText(d / "s.json", R"({"objects": [{"name": "A", "components": [{"component": "Text",
                                                                                    "font": "../../fonts/x.ttf"}]}]})");
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json: /A: Text.font: '../../fonts/x.ttf' leads outside the assets folder", 2, 64},
        {"a layer beyond int",
         [](const fs::path& d) {
             // 4294967336 is 2^32 + 40: cut down to 32 bits it would pass for layer 40, so the
             // range must be checked before the value is narrowed.
             WriteText(d / "s.json", R"({"objects": [{"name": "A", "layer": 4294967336}]})");
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json: /A: layer: expected int, got a number out of range", 2, 64},
        {"a 100 MB scene of 6.6 million objects",
         [](const fs::path& d) {
             // Each item takes 14 bytes with its comma, so the file has about 92 million bytes, or
             // 88 MiB. The peak limit of 64 MiB leaves no room to hold it all before refusing it.
             WriteRepeated(d / "s.json", R"({"objects": [)", R"({"name": "o"})", 6600000, "]}");
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json: /: : cannot read the file (larger than the limit of 64 MiB)", 1, 64},
        {"a 52 MB scene of 4 million objects",
         [](const fs::path& d) {
             // About 56 million bytes, or 53 MiB, so the file passes the 64 MiB size limit and the
             // count of values has to stop it: each item is an object with a string, some 8
             // million values in all.
             WriteRepeated(d / "s.json", R"({"objects": [)", R"({"name": "o"})", 4000000, "]}");
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json: /: : the load passes 1000000 JSON values (its files together); it stops here", 2, 320},
        {"100 001 objects",
         [](const fs::path& d) {
             // One object over the limit. With their names that is some 200 000 values, well under
             // the million, so the object count is what trips.
             WriteRepeated(d / "s.json", R"({"objects": [)", R"({"name": "o"})", 100001, "]}");
             return CheckScene(d / "s.json");
         },
         1, "{dir}/s.json: /o: : the load passes 100000 objects (its files together); it stops here", 2, 160},
        // Settings and the data folder.
        {"settings.json a link to /dev/zero",
         [](const fs::path& d) {
             fs::create_directories(d / "data");
             // Reading this device never reaches an end, so a reader that trusted the name alone
             // would fill its memory.
             fs::create_symlink("/dev/zero", d / "data" / "settings.json");
             return PlayWithData(d / "data");
         },
         0, "[error] {dir}/data/settings.json: is a character device, not a regular file; ignored", 10, 160},
        {"settings.json a FIFO",
         [](const fs::path& d) {
             fs::create_directories(d / "data");
             mkfifo((d / "data" / "settings.json").c_str(), 0600);
             return PlayWithData(d / "data");
         },
         0, "[error] {dir}/data/settings.json: is a FIFO, not a regular file; ignored", 10, 160},
        {"analytics.jsonl a link out of the data folder",
         [](const fs::path& d) {
             WriteText(d / "elsewhere.txt", "untouched");
             fs::create_directories(d / "data");
             // The child must neither write through the link nor empty its target; the further
             // check compares the target's text after the run.
             fs::create_symlink(d / "elsewhere.txt", d / "data" / "analytics.jsonl");
             return PlayWithData(d / "data");
         },
         0,
         "[error] {dir}/data/analytics.jsonl: analytics events cannot be written (is a symbolic link); they are kept "
         "in memory only",
         10, 160, [](const fs::path& d, const Child&) { EXPECT_EQ(Slurp(d / "elsewhere.txt"), "untouched"); }},
        // Stored values at the ends of int.
        {"a count-up between coins far apart",
         [](const fs::path& d) {
             // The gap is 2147483647 - (-2147483648) = 4294967295, which no int holds, yet the
             // count has to land exactly on the coin value.
             return Script(d, "store set coin 2147483647\nstore set coint -2147483648\nlaunch\nadvance 2\n"
                              "expect store.coint == 2147483647\n");
         },
         0, "", 10, 160},
        {"an ad-only item's counter at the largest int",
         [](const fs::path& d) {
             // One more would overflow the int, so the counter has to stay where it is.
             return Script(d, "store set decorindex 1\nstore set up2Ad 2147483647\nlaunch\nadvance 1\n"
                              "expect store.up2Ad == 2147483647\n");
         },
         0, "", 10, 160},
        {"a win at the largest level",
         [](const fs::path& d) {
             // The bot plays one case on a store whose level is the largest int.
             const fs::path store = d / "progress.db";
             // The store is a file here because two processes share it: this script fills it and
             // the bot then plays on it. The first run's result is not checked by itself; a seed
             // that failed shows up as a missing level in the second run's output.
             WriteText(d / "seed.krs", "store set level 2147483647\nstore set firstGame 1\nlaunch\n");
             RunChild({kRun, "--store", store.string(), (d / "seed.krs").string()}, d, 60 * kSlow);
             return std::vector<std::string>{kRun, "--store", store.string(), "--autoplay", "1"};
         },
         0, "", 30, 200,
         [](const fs::path&, const Child& c) {
             // The fee is paid and the level stays at the top (the bot, which counts a win by a
             // rise of the level, sees none there).
             EXPECT_NE(c.out.find("coins 300, level 2147483647"), std::string::npos) << c.out;
         }},
    };
}

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters in place, which is why the pattern
        // is a modifiable string. Test processes running side by side get separate folders.
        std::string pattern = (fs::temp_directory_path() / "krimble-hostile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    // remove_all deletes symbolic links themselves and does not follow them, so /dev/zero is left
    // alone.
    void TearDown() override { fs::remove_all(root); }

    // Runs one command and holds it to its row. The checks are EXPECTs, so one run reports
    // everything that is off and the remaining rows still get their turn.
    void Check(const Row& row, const fs::path& dir, const std::vector<std::string>& argv,
               const std::vector<std::string>& unsetEnv = {}) {
        const double limit = row.seconds * kSlow;
        const long mib = row.mib * kFat;
        // The five seconds of grace keep slow apart from stuck: with a limit of 2, a child that
        // needs 3 ends by itself and fails on its real time, while one still running after 7 is
        // killed.
        const Child c = RunChild(argv, dir, limit + 5, unsetEnv);
        EXPECT_FALSE(c.killed) << row.name << ": still running after " << c.seconds << " s";
        EXPECT_EQ(c.signal, 0) << row.name << ": ended by signal " << c.signal << "\n" << c.err.substr(0, 4000);
        EXPECT_EQ(c.exitCode, row.exitCode) << row.name << "\n" << c.err.substr(0, 4000);
        const std::vector<std::string> errors = ErrorLines(c);
        // Comparing whole lists catches an extra error line as well as a missing or different one;
        // a row without a line wants an empty list.
        const std::vector<std::string> want =
            row.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{Replace(row.line, "{dir}", dir.string())};
        EXPECT_EQ(errors, want) << row.name;
        EXPECT_LE(c.seconds, limit) << row.name;
        EXPECT_LE(c.peakMiB, mib) << row.name;
        if (row.also) row.also(dir, c);
        // Printed for passing rows too, so that the distance to each limit can be seen before it
        // is reached.
        std::printf("  %-48s exit %d  %6.2f s  %5ld MiB\n", row.name, c.exitCode, c.seconds, c.peakMiB);
    }

    fs::path root;
};

TEST_F(HostileInput, EachInputEndsWithItsLineWithinItsTimeAndMemory) {
    int n = 0;
    for (const Row& row : Rows()) {
        // Numbered, because the rows' names hold spaces and slashes.
        const fs::path dir = root / std::to_string(n++);
        fs::create_directories(dir);
        // make has finished before Check begins, so the time spent writing a large input is not
        // counted against the child.
        Check(row, dir, row.make(dir));
        fs::remove_all(dir);  // the large inputs go at once
    }
}

#ifdef KRIMBLE_DESKTOP_APP
TEST_F(HostileInput, TheDesktopAppStartsTheRunnerWithoutAShell) {
    // Installed in a folder whose name is a shell command: run through a shell, the quote would
    // end the runner's name and the rest would run.
    const fs::path dir = root / "it's $(touch PWNED); touch PWNED; '";
    fs::create_directories(dir);
    fs::copy_file(KRIMBLE_DESKTOP_APP, dir / "krimble");
    fs::copy_file(KRIMBLE_RUN_FILE, dir / "krimble-run");
    // There is no make: the command line is built below, and Check never calls it.
    const Row row{"the desktop app installed in a hostile folder", nullptr, 0, "", 30, 200,
                  [this](const fs::path&, const Child& c) {
                      // Shows that the runner really started and finished its cases; without this,
                      // a launch that failed would also leave no PWNED file.
                      EXPECT_NE(c.out.find("3 cases"), std::string::npos) << c.out;
                      for (const auto& e : fs::recursive_directory_iterator(root))
                          EXPECT_NE(e.path().filename(), "PWNED") << e.path();
                      // The child inherits the test's current folder, as RunChild sets no other,
                      // so a command run by a shell would most likely leave its file there.
                      EXPECT_FALSE(fs::exists("PWNED"));
                  }};
    // The run's folder is root and not the installed one, so child.out and child.err land beside
    // it. The variables are removed so that the app finds no display setting of the machine
    // running the test.
    Check(row, root, {(dir / "krimble").string(), "--store", ":memory:", "--seed", "3"},
          {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
}
#endif

}  // namespace
}  // namespace krimble::test
