#pragma once
/// The store's file on the web lives in the browser's IndexedDB: the page
/// copies it from there into the folder "/data" before the game starts, and
/// `BrowserStore` copies it back after every commit, so a closed tab or a
/// reload at any moment finds the last committed turn.
///
/// Where the browser keeps nothing (private mode, no IndexedDB) the game
/// plays on from memory and the page tells the player once that it cannot
/// save. A copy the browser refuses (a full quota) shows the save notice and
/// is tried again at the next commit. One tab at a time holds the store
/// (page/store.js).

namespace zk {

class Prefs;

class BrowserStore {
public:
    /// The folder the page mounted ("/data/").
    static const char* folder();

    /// Copies the file to the browser when a commit happened since the last
    /// copy (one copy runs at a time; another follows when it is done), and
    /// tells `prefs` whether the last copy failed (the save notice shows;
    /// the next commit tries again).
    void flushAfterCommits(Prefs& prefs);

    /// False when the browser refused to keep the store (the page has told the player).
    static bool available();

private:
    long flushedCommits_ = 0;
};

}  // namespace zk
