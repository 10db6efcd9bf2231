/* slowfs: a read-only FUSE view of a folder whose answers come late, as a
 * network share's do when the server is busy.
 *
 *   slowfs SOURCE CONTROL MOUNTPOINT [FUSE OPTIONS...]
 *
 * shows SOURCE at MOUNTPOINT. Each open, read, readdir and getattr (the
 * kernel's lookups of names come here as getattr) waits first for the delay
 * CONTROL gives its kind, read again at each call (and while it waits) so
 * that a test may change it while the file system runs: lines "KIND MILLISECONDS" ("readdir 2000"),
 * a missing kind or file meaning no delay. Write CONTROL whole and rename it
 * into place: a call that reads it half written sees the delays it can parse.
 *
 * The kernel keeps no attributes or names: every lookup reaches the delay.
 * Requests are served on several threads (libfuse's default loop), so one
 * slow read holds its caller alone.
 */
#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static char source_root[PATH_MAX];
static char control_file[PATH_MAX];

static long delay_of(const char *kind) {
    FILE *control = fopen(control_file, "r");
    if (!control) return 0;
    char name[32];
    long milliseconds = 0, found = 0;
    while (fscanf(control, "%31s %ld", name, &milliseconds) == 2)
        if (strcmp(name, kind) == 0) found = milliseconds;
    fclose(control);
    return found > 0 ? found : 0;
}

static long milliseconds_since(const struct timespec *start) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start->tv_sec) * 1000 + (now.tv_nsec - start->tv_nsec) / 1000000;
}

/* Waits in short steps, reading the delay again at each: a call already
 * waiting ends early once the delay is shortened (an unmount sets them all
 * to 0 first). */
static void wait_for(const char *kind) {
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (long left; (left = delay_of(kind) - milliseconds_since(&start)) > 0;) {
        const long step = left < 50 ? left : 50;
        const struct timespec pause = {0, step * 1000000L};
        nanosleep(&pause, NULL);
    }
}

/* The path in SOURCE of a path of the mount ("/a/b"). */
static int source_path(const char *path, char *out) {
    const int length = snprintf(out, PATH_MAX, "%s%s", source_root, path);
    return length < PATH_MAX ? 0 : -ENAMETOOLONG;
}

static void *slowfs_init(struct fuse_conn_info *connection, struct fuse_config *config) {
    (void)connection;
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->use_ino = 1;
    return NULL;
}

static int slowfs_getattr(const char *path, struct stat *status, struct fuse_file_info *file) {
    wait_for("getattr");
    if (file) return fstat((int)file->fh, status) == -1 ? -errno : 0;
    char real[PATH_MAX];
    const int error = source_path(path, real);
    if (error) return error;
    return lstat(real, status) == -1 ? -errno : 0;
}

static int slowfs_readlink(const char *path, char *target, size_t size) {
    char real[PATH_MAX];
    const int error = source_path(path, real);
    if (error) return error;
    const ssize_t length = readlink(real, target, size - 1);
    if (length == -1) return -errno;
    target[length] = '\0';
    return 0;
}

static int slowfs_opendir(const char *path, struct fuse_file_info *file) {
    char real[PATH_MAX];
    const int error = source_path(path, real);
    if (error) return error;
    DIR *folder = opendir(real);
    if (!folder) return -errno;
    file->fh = (uint64_t)(uintptr_t)folder;
    return 0;
}

/* The whole listing in one call: libfuse keeps it for the kernel's later
 * reads of the same open folder, so one listing waits once. */
static int slowfs_readdir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset,
                          struct fuse_file_info *file, enum fuse_readdir_flags flags) {
    (void)path;
    (void)offset;
    (void)flags;
    wait_for("readdir");
    DIR *folder = (DIR *)(uintptr_t)file->fh;
    rewinddir(folder);
    for (struct dirent *entry; (entry = readdir(folder));) {
        struct stat status = {.st_ino = entry->d_ino, .st_mode = (mode_t)(DTTOIF(entry->d_type))};
        if (fill(buffer, entry->d_name, &status, 0, 0)) break;
    }
    return 0;
}

static int slowfs_releasedir(const char *path, struct fuse_file_info *file) {
    (void)path;
    closedir((DIR *)(uintptr_t)file->fh);
    return 0;
}

static int slowfs_open(const char *path, struct fuse_file_info *file) {
    wait_for("open");
    if ((file->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
    char real[PATH_MAX];
    const int error = source_path(path, real);
    if (error) return error;
    const int descriptor = open(real, file->flags);
    if (descriptor == -1) return -errno;
    file->fh = (uint64_t)descriptor;
    return 0;
}

static int slowfs_read(const char *path, char *buffer, size_t size, off_t offset, struct fuse_file_info *file) {
    (void)path;
    wait_for("read");
    const ssize_t length = pread((int)file->fh, buffer, size, offset);
    return length == -1 ? -errno : (int)length;
}

static int slowfs_release(const char *path, struct fuse_file_info *file) {
    (void)path;
    close((int)file->fh);
    return 0;
}

static int slowfs_statfs(const char *path, struct statvfs *status) {
    char real[PATH_MAX];
    const int error = source_path(path, real);
    if (error) return error;
    return statvfs(real, status) == -1 ? -errno : 0;
}

static int slowfs_access(const char *path, int mode) {
    char real[PATH_MAX];
    const int error = source_path(path, real);
    if (error) return error;
    if (mode & W_OK) return -EROFS;
    return access(real, mode) == -1 ? -errno : 0;
}

static const struct fuse_operations slowfs_operations = {
    .init = slowfs_init,
    .getattr = slowfs_getattr,
    .readlink = slowfs_readlink,
    .opendir = slowfs_opendir,
    .readdir = slowfs_readdir,
    .releasedir = slowfs_releasedir,
    .open = slowfs_open,
    .read = slowfs_read,
    .release = slowfs_release,
    .statfs = slowfs_statfs,
    .access = slowfs_access,
};

int main(int argc, char *argv[]) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s SOURCE CONTROL MOUNTPOINT [FUSE OPTIONS...]\n", argv[0]);
        return 2;
    }
    if (!realpath(argv[1], source_root)) {
        perror(argv[1]);
        return 2;
    }
    /* libfuse may change the working folder: the control file's path is
     * made absolute first; the file itself may come later. */
    char here[PATH_MAX / 2] = "";
    if (argv[2][0] != '/' && !getcwd(here, sizeof here)) {
        perror("getcwd");
        return 2;
    }
    if (snprintf(control_file, sizeof control_file, "%s/%s", here, argv[2]) >= (int)sizeof control_file) {
        fprintf(stderr, "%s: the control file's path is too long\n", argv[0]);
        return 2;
    }
    argv[2] = argv[0];
    return fuse_main(argc - 2, argv + 2, &slowfs_operations, NULL);
}
