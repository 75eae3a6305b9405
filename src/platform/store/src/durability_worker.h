#pragma once
// The checkpoint and the backup of a store file, on a thread of their own with a connection of
// their own, so that their syncs never hold up a frame. Write-ahead logging lets this connection
// checkpoint and read a consistent snapshot while the game's connection goes on committing.

#include "platform/core/log.h"
#include "sqlite_handles.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace krimble::store {

enum DurabilityJob : unsigned {
    kCheckpoint = 1,  ///< sync everything committed into the database file
    kBackup = 2,      ///< replace the backup with a checked copy of the committed state
    kThorough = 4,    ///< checkpoint the whole log even if that means waiting for writers
};

class DurabilityWorker {
public:
    /// `path` is the store file, already opened in write-ahead mode by the game's connection.
    explicit DurabilityWorker(std::string path);
    /// Finishes the job in progress and any requested, then stops.
    ~DurabilityWorker();
    DurabilityWorker(const DurabilityWorker&) = delete;
    DurabilityWorker& operator=(const DurabilityWorker&) = delete;

    /// Asks for the jobs (DurabilityJob bits) and returns at once; jobs asked for while others
    /// run are done together once those end.
    void Request(unsigned jobs);
    /// Waits until nothing is requested or running; true when every job of the last pass
    /// succeeded.
    bool Wait();
    /// Lines for the log, which is the owning thread's: the worker only collects them.
    std::vector<LogLine> TakeReports();

private:
    void Run();
    bool Connect();
    bool DoCheckpoint(bool thorough);
    bool DoBackup();
    void RestartLog();
    void Report(LogLevel level, std::string text);

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    unsigned requested_ = 0;
    bool running_ = false;
    bool stop_ = false;
    bool lastOk_ = true;
    std::vector<LogLine> reports_;
    // Used on the worker thread only.
    Database db_;
    bool backupWarned_ = false;
    bool checkpointWarned_ = false;
    bool restartReady_ = false;
    std::thread thread_;
};

}  // namespace krimble::store
