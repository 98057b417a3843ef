// SPDX-License-Identifier: MIT
// A native (Linux) helper of the deletion race tests: while a Windows test program deletes
// a tree under Wine, this process keeps putting a symbolic link to an outside folder in the
// place of a folder of that tree, the way an attacker would, and putting the folder back.
//
//   tq-link-swapper <race folder> <form> <seed>
//
// The race folder holds "tree" (rebuilt by the test before every attempt), "outside" (what
// must never be touched) and "link", a symbolic link to "outside" that this program makes.
// Forms: what is swapped ("sub" = tree/sub, "tree" = tree itself) and how:
//   exchange-sub, exchange-tree  one atomic exchange of the folder and the link (renameat2
//                                RENAME_EXCHANGE), and back;
//   rename-sub, rename-tree      rename the folder away, make a link in its place, remove the
//                                link and rename the folder back.
//
// The test drives it through files in the race folder: while "go" exists it swaps without
// pause (after having written "running") and watches the outside folder (inotify); when
// "go" is gone it puts the folder back, counts and removes what is left of the tree (never
// following a link), and writes "idle" with the figures ("swaps=N left=M changed=C made=K
// moved=V", then the names deleted from the outside folder, one a line). The kernel's
// report tells whatever reached the outside folder, including a change undone later or a
// file changed and then deleted. "quit" ends it. It ends on its own when nobody has asked for
// anything for two minutes, so a test that died cannot leave it running; its standard
// streams go to /dev/null at once, so it holds no pipe of whoever started it.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static char g_folder[1024];
static char g_target[4096], g_link[4096], g_parked[4096], g_outside[4096], g_tree[4096];
static int g_exchange;   // 1: exchange forms; 0: rename forms
static int g_swapped;    // exchange: the link is in the target's place; rename: the folder is parked
static long g_left;

// What happened to the outside folder while the deletion ran, as the kernel reports it
// (inotify): any change of attributes or content, anything made, moved or deleted.
static int g_watch = -1;
static long g_changed, g_made, g_moved;
static char g_deleted[8192];   // the deleted names, one a line, relative to "outside"
static const char* const kOutsideFolders[] = {"", "/sub", "/deeper", "/sub/deeper"};
static int g_watches[4];

static void StartWatching(void)
{
    g_changed = g_made = g_moved = 0;
    g_deleted[0] = '\0';
    g_watch = inotify_init1(IN_NONBLOCK);
    for (int i = 0; i < 4; ++i) {
        char path[4200];
        snprintf(path, sizeof path, "%s%s", g_outside, kOutsideFolders[i]);
        g_watches[i] = g_watch < 0 ? -1
                                   : inotify_add_watch(g_watch, path,
                                                       IN_ATTRIB | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                                           IN_MOVED_TO | IN_DELETE_SELF);
    }
}

static void StopWatching(void)
{
    if (g_watch < 0)
        return;
    char buffer[16384] __attribute__((aligned(__alignof__(struct inotify_event))));
    for (;;) {
        ssize_t got = read(g_watch, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (char* at = buffer; at < buffer + got;) {
            const struct inotify_event* event = (const struct inotify_event*)at;
            const char* folder = "";
            for (int i = 0; i < 4; ++i) {
                if (g_watches[i] == event->wd)
                    folder = kOutsideFolders[i];
            }
            if (event->mask & (IN_ATTRIB | IN_MODIFY))
                ++g_changed;
            if (event->mask & IN_CREATE)
                ++g_made;
            if (event->mask & (IN_MOVED_FROM | IN_MOVED_TO))
                ++g_moved;
            if (event->mask & IN_DELETE) {
                size_t used = strlen(g_deleted);
                snprintf(g_deleted + used, sizeof g_deleted - used, "%s%s%s\n", *folder ? folder + 1 : "",
                         *folder ? "/" : "", event->len ? event->name : "");
            }
            at += sizeof(struct inotify_event) + event->len;
        }
    }
    close(g_watch);
    g_watch = -1;
}

static int Exists(const char* name)
{
    char path[4200];
    snprintf(path, sizeof path, "%s/%s", g_folder, name);
    return access(path, F_OK) == 0;
}

static void WriteControl(const char* name, const char* text)
{
    char path[4200], part[4300];
    snprintf(path, sizeof path, "%s/%s", g_folder, name);
    snprintf(part, sizeof part, "%s.part", path);
    FILE* f = fopen(part, "w");
    if (f == NULL)
        return;
    fputs(text, f);
    fclose(f);
    rename(part, path);   // the reader sees the whole text or nothing
}

static void RemoveControl(const char* name)
{
    char path[4200];
    snprintf(path, sizeof path, "%s/%s", g_folder, name);
    unlink(path);
}

static int IsLink(const char* path)
{
    struct stat st;
    return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

// One step of the swap: the link into the target's place, or the folder back.
static void Step(void)
{
    if (g_exchange) {
        if (renameat2(AT_FDCWD, g_target, AT_FDCWD, g_link, RENAME_EXCHANGE) == 0)
            g_swapped = !g_swapped;
        return;
    }
    if (!g_swapped) {
        if (rename(g_target, g_parked) != 0)
            return;
        g_swapped = 1;
        symlink(g_outside, g_target);
    } else {
        if (IsLink(g_target))
            unlink(g_target);
        if (rename(g_parked, g_target) == 0)
            g_swapped = 0;
    }
}

static void PutBack(void)
{
    for (int tries = 0; g_swapped && tries < 100; ++tries)
        Step();
}

static int CountAndRemove(const char* path, const struct stat* st, int type, struct FTW* where)
{
    (void)st;
    (void)type;
    if (where->level > 0)
        ++g_left;
    remove(path);   // a link is removed itself (FTW_PHYS never follows it)
    return 0;
}

static long RemoveTree(void)
{
    g_left = 0;
    // Folders left read-only by Windows attributes are still removable by their owner.
    nftw(g_tree, CountAndRemove, 64, FTW_DEPTH | FTW_PHYS);
    rmdir(g_parked);
    return g_left;
}

static void Pause(unsigned* seed)
{
    // Between steps a few microseconds at random, and now and then a longer pause, so the
    // swaps fall at every point of a deletion: before it starts, between two entries, and
    // inside the system calls of one.
    unsigned draw = (unsigned)rand_r(seed);
    if (draw % 4 == 0) {
        usleep(draw % 600);
        return;
    }
    volatile unsigned sink = 0;
    for (unsigned i = 0; i < draw % 2000; ++i)
        sink += i;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: %s <race folder> <exchange-sub|exchange-tree|rename-sub|rename-tree> <seed>\n",
                argv[0]);
        return 2;
    }
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
    }
    if (strlen(argv[1]) >= sizeof g_folder)
        return 2;
    snprintf(g_folder, sizeof g_folder, "%s", argv[1]);
    const char* form = argv[2];
    unsigned seed = (unsigned)strtoul(argv[3], NULL, 10);
    g_exchange = strncmp(form, "exchange-", 9) == 0;
    const char* what = strchr(form, '-') ? strchr(form, '-') + 1 : "";
    snprintf(g_tree, sizeof g_tree, "%s/tree", g_folder);
    snprintf(g_outside, sizeof g_outside, "%s/outside", g_folder);
    snprintf(g_link, sizeof g_link, "%s/link", g_folder);
    snprintf(g_parked, sizeof g_parked, "%s/parked", g_folder);
    if (strcmp(what, "sub") == 0)
        snprintf(g_target, sizeof g_target, "%s/tree/sub", g_folder);
    else if (strcmp(what, "tree") == 0)
        snprintf(g_target, sizeof g_target, "%s/tree", g_folder);
    else
        return 2;
    if (g_exchange && !IsLink(g_link) && symlink(g_outside, g_link) != 0)
        return 1;

    RemoveTree();
    WriteControl("idle", "swaps=0 left=0 changed=0 made=0 moved=0\n");
    long swaps = 0;
    int running = 0;
    time_t lastChange = time(NULL);
    for (;;) {
        if (Exists("quit"))
            break;
        if (Exists("go")) {
            if (!running) {
                RemoveControl("idle");
                running = 1;
                swaps = 0;
                lastChange = time(NULL);
                StartWatching();
                WriteControl("running", "");
                // The deletion starts on "running": the first swap comes at a random
                // point of it, often after the named folder was opened and checked.
                usleep((unsigned)rand_r(&seed) % 10000);
            }
            if (time(NULL) - lastChange > 120)
                break;
            // Many steps between two looks at the control files.
            for (int i = 0; i < 64; ++i) {
                int before = g_swapped;
                Step();
                swaps += before != g_swapped;
                Pause(&seed);
            }
            continue;
        }
        if (running) {
            PutBack();
            StopWatching();
            RemoveControl("running");
            long left = RemoveTree();
            char figures[8400];
            snprintf(figures, sizeof figures, "swaps=%ld left=%ld changed=%ld made=%ld moved=%ld\n%s", swaps, left,
                     g_changed, g_made, g_moved, g_deleted);
            WriteControl("idle", figures);
            running = 0;
            lastChange = time(NULL);
            continue;
        }
        if (time(NULL) - lastChange > 120)
            break;
        usleep(200);
    }
    PutBack();
    RemoveTree();
    if (g_exchange && IsLink(g_link))
        unlink(g_link);
    RemoveControl("running");
    RemoveControl("idle");
    return 0;
}
