/* design-floor: the work of one kinlist run, done as cheaply as it can be
 * done in plain C, as the floor that bench/run.sh times kinlist against.
 *
 * Run in a family directory with no arguments, it does what the design
 * asks of a run, in the same order and with the same processes:
 *   0. takes an flock on the directory, on a descriptor that every batch
 *      inherits, so that the lock lasts until the cleanup batch has ended;
 *   1. reads the settings file kinlist.txt in 2048-byte blocks;
 *   2. writes the listing batch dir.bat, starts its interpreter (this
 *      program again, as "design-floor /c dir.bat", in a session of its
 *      own with standard input, output and error on /dev/null) and sleeps
 *      on its pidfd until it has ended;
 *   3. reads the listing temp in 2048-byte blocks and sorts up to 601 names;
 *   4. writes the copy batch dir2.bat, starts its interpreter and waits;
 *   5. reads every working copy in 2048-byte blocks (O_NOATIME, so that no
 *      access time is stored for it), splits it into lines
 *      of at most 261 bytes and takes the line steps of the page scan (the
 *      end marker, the rule line, the three headings, the counted lines and
 *      the four captured parent lines), and writes each page's index entry;
 *   6. writes the chart block (689 lines, every cell empty) and the
 *      index's tail, through a 2048-byte buffer, and the cleanup batch
 *      dir3.bat; the index goes into a hidden file that is renamed to
 *      index.htm once it is whole;
 *   7. starts the cleanup batch and waits for it to end.
 * Steps 0 and 7 and the whole index are what a run must do so that two runs
 * never meet and a run leaves nothing behind and no index in part. With
 * --plain it does without them: no lock, index.htm written in place, no
 * wait for the cleanup, and the working copies read with access times;
 * that is the floor as it was before runs had to do that work, kept for
 * comparison.
 * The interpreter ("design-floor /c BATCH") reads the batch whole and
 * carries out its dir, copy and del lines: the listing from one walk over
 * the directory, each copy written in place with copy_file_range, each
 * deletion by name (the "del dir*.bat" line by one more walk).
 *
 * Left out, as no cheaper form of the design needs them: the window, the
 * parent-link reduction and chart placement (the chart lines are written
 * with fixed contents), and every check that makes kinlist safe to run on
 * odd directories beyond what the in-place write itself needs.
 */

#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

/* 0 with --plain: the run without the lock, the whole index and the wait
 * for the cleanup. */
static int whole_run = 1;

enum { block = 2048, longest_line = 261, slot_count = 601, name_room = 256 };

static void fail(const char *what) {
  perror(what);
  exit(1);
}

/* ---- the interpreter ---- */

static int write_all(int fd, const char *bytes, size_t size) {
  while (size > 0) {
    const ssize_t put = write(fd, bytes, size);
    if (put <= 0) return -1;
    bytes += put;
    size -= (size_t)put;
  }
  return 0;
}

/* The target in place: created when the name is free, else whatever is
 * there (not a directory) is removed and the name created anew. */
static int open_target(const char *name) {
  for (int tries = 0; tries < 4; ++tries) {
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (unlink(name) != 0 && errno != ENOENT) return -1;
  }
  return -1;
}

static int compare_names(const void *a, const void *b) {
  return strcmp(*(char *const *)a, *(char *const *)b);
}

static int ends_with(const char *name, size_t length, const char *suffix) {
  const size_t suffix_length = strlen(suffix);
  return length >= suffix_length &&
         memcmp(name + length - suffix_length, suffix, suffix_length) == 0;
}

static void list_pages(const char *target) {
  DIR *directory = opendir(".");
  if (!directory) return;
  char **names = NULL;
  size_t count = 0, room = 0;
  unsigned long long total = 0;
  for (struct dirent *entry; (entry = readdir(directory)) != NULL;) {
    const size_t length = strlen(entry->d_name);
    if (entry->d_name[0] == '.' || !ends_with(entry->d_name, length, ".htm")) continue;
    struct stat status;
    if (stat(entry->d_name, &status) != 0 || !S_ISREG(status.st_mode)) continue;
    if (count == room) {
      room = room ? 2 * room : 1024;
      names = realloc(names, room * sizeof *names);
    }
    names[count++] = strdup(entry->d_name);
    total += (unsigned long long)status.st_size;
  }
  closedir(directory);
  qsort(names, count, sizeof *names, compare_names);

  size_t size = 32;
  for (size_t i = 0; i < count; ++i) size += strlen(names[i]) + 3;
  char *text = malloc(size + 64);
  size_t used = (size_t)sprintf(text, " Directory of .\n\n");
  for (size_t i = 0; i < count; ++i) {
    used += (size_t)sprintf(text + used, "  %s\n", names[i]);
    free(names[i]);
  }
  free(names);
  used += (size_t)sprintf(text + used, "%12zu file(s) %12llu bytes\n", count, total);
  const int fd = open_target(target);
  if (fd >= 0) {
    write_all(fd, text, used);
    close(fd);
  }
  free(text);
}

static void copy_page(const char *source, const char *target) {
  const int from = open(source, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (from < 0) return;
  struct stat status;
  if (fstat(from, &status) == 0 && S_ISREG(status.st_mode)) {
    const int to = open_target(target);
    if (to >= 0) {
      for (off_t copied = 0; copied < status.st_size;) {
        const ssize_t moved =
            copy_file_range(from, NULL, to, NULL, (size_t)(status.st_size - copied), 0);
        if (moved <= 0) break;
        copied += moved;
      }
      close(to);
    }
  }
  close(from);
}

/* "del dir*.bat": the one pattern the cleanup batch uses, a prefix and a
 * suffix around one star. */
static void delete_matching(const char *pattern) {
  const char *star = strchr(pattern, '*');
  const size_t prefix_length = (size_t)(star - pattern);
  DIR *directory = opendir(".");
  if (!directory) return;
  char *names[64];
  int count = 0;
  for (struct dirent *entry; (entry = readdir(directory)) != NULL && count < 64;) {
    const size_t length = strlen(entry->d_name);
    if (strncmp(entry->d_name, pattern, prefix_length) == 0 &&
        ends_with(entry->d_name, length, star + 1) && length >= prefix_length + strlen(star + 1)) {
      names[count++] = strdup(entry->d_name);
    }
  }
  closedir(directory);
  for (int i = 0; i < count; ++i) {
    unlink(names[i]);
    free(names[i]);
  }
}

static int interpret(const char *batch) {
  const int fd = open(batch, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  struct stat status;
  if (fstat(fd, &status) != 0) return 1;
  char *text = malloc((size_t)status.st_size + 1);
  size_t size = 0;
  for (ssize_t got; size < (size_t)status.st_size &&
                    (got = read(fd, text + size, (size_t)status.st_size - size)) > 0;) {
    size += (size_t)got;
  }
  close(fd);
  text[size] = '\0';
  for (char *line = text, *end; line < text + size; line = end + 1) {
    end = memchr(line, '\n', (size_t)(text + size - line));
    if (!end) end = text + size;
    *end = '\0';
    if (end > line && end[-1] == '\r') end[-1] = '\0';
    if (strncmp(line, "copy ", 5) == 0) {
      char *blank = strrchr(line, ' ');
      *blank = '\0';
      copy_page(line + 5, blank + 1);
    } else if (strncmp(line, "del ", 4) == 0) {
      if (strchr(line + 4, '*')) {
        delete_matching(line + 4);
      } else {
        unlink(line + 4);
      }
    } else if (strncmp(line, "dir ", 4) == 0) {
      const char *arrow = strchr(line, '>');
      if (arrow) list_pages(arrow + 2);
    }
  }
  free(text);
  return 0;
}

/* ---- the run ---- */

static char interpreter_path[4096];

static pid_t start_batch(const char *batch) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &empty);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char run_switch[] = "/c";
  char name[16];
  snprintf(name, sizeof name, "%s", batch);
  char *argv[] = {interpreter_path, run_switch, name, NULL};
  pid_t pid = -1;
  if (posix_spawn(&pid, interpreter_path, &actions, &attributes, argv, environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

/* Sleeps on the batch's pidfd until it has ended, then reaps it. */
static void wait_for_batch(pid_t pid) {
  if (pid < 0) return;
  const int end_fd = (int)syscall(SYS_pidfd_open, pid, 0);
  if (end_fd >= 0) {
    struct pollfd ended = {end_fd, POLLIN, 0};
    while (poll(&ended, 1, 10010) < 0 && errno == EINTR) {
    }
    close(end_fd);
  }
  waitpid(pid, NULL, 0);
}

/* Output through a 2048-byte buffer, as a text channel writes. */
struct Output {
  int fd;
  size_t used;
  char buffer[block];
};

static void put_bytes(struct Output *out, const char *bytes, size_t size) {
  while (size > 0) {
    size_t take = block - out->used;
    if (take > size) take = size;
    memcpy(out->buffer + out->used, bytes, take);
    out->used += take;
    bytes += take;
    size -= take;
    if (out->used == block) {
      if (write_all(out->fd, out->buffer, block) != 0) fail("write");
      out->used = 0;
    }
  }
}

static void put_line(struct Output *out, const char *text) {
  put_bytes(out, text, strlen(text));
  put_bytes(out, "\r\n", 2);
}

static void open_output(struct Output *out, const char *name) {
  out->fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out->fd < 0) fail(name);
  out->used = 0;
}

static void close_output(struct Output *out) {
  if (out->used > 0 && write_all(out->fd, out->buffer, out->used) != 0) fail("write");
  close(out->fd);
}

/* Input in 2048-byte blocks, split into lines of at most 261 bytes with one
 * carriage return dropped at the end. */
struct Input {
  int fd;
  size_t at, filled;
  int ended;
  char buffer[block];
};

/* The next line; returns its length, or -1 at the end. The line is left in
 * the buffer where it lies there whole, and put together in `room` (of
 * longest_line bytes) only where it crosses the end of a block. */
static int next_line(struct Input *in, char *room, const char **line) {
  size_t length = 0;
  *line = room;
  for (;;) {
    if (in->at == in->filled) {
      if (in->ended) {
        if (length == 0) return -1;
        break;
      }
      const ssize_t got = read(in->fd, in->buffer, block);
      if (got <= 0) {
        in->ended = 1;
        continue;
      }
      in->at = 0;
      in->filled = (size_t)got;
    }
    const size_t want = longest_line - length;
    size_t take = in->filled - in->at;
    if (take > want) take = want;
    const char *from = in->buffer + in->at;
    const char *feed = memchr(from, '\n', take);
    if (feed) take = (size_t)(feed - from);
    in->at += take + (feed != NULL);
    if (length == 0 && (feed || take == longest_line)) {
      *line = from;
      length = take;
      break;
    }
    memcpy(room + length, from, take);
    length += take;
    if (feed || length == longest_line) break;
  }
  if (length > 0 && (*line)[length - 1] == '\r') --length;
  return (int)length;
}

static int starts_folded(const char *text, size_t length, const char *marker) {
  const size_t marker_length = strlen(marker);
  if (length < marker_length) return 0;
  for (size_t i = 0; i < marker_length; ++i) {
    unsigned char byte = (unsigned char)text[i];
    if ((byte >= 'a' && byte <= 'z') || (byte >= 224 && byte <= 254)) byte -= 32;
    if (byte != (unsigned char)marker[i]) return 0;
  }
  return 1;
}

struct Labels {
  char parents[longest_line + 4], residence[longest_line + 4], documents[longest_line + 4];
};

struct Scan {
  int info_lines;
  int captured;
  char parents[2][2 * longest_line + 1];
};

static int holds_at(const char *line, size_t length, size_t at, const char *label) {
  const size_t label_length = strlen(label);
  return at + 3 + label_length <= length && memcmp(line + at, "<b>", 3) == 0 &&
         memcmp(line + at + 3, label, label_length) == 0;
}

static int open_copy(const char *name) {
  if (!whole_run) return open(name, O_RDONLY | O_CLOEXEC);
  const int fd = open(name, O_RDONLY | O_CLOEXEC | O_NOATIME);
  return fd >= 0 || errno != EPERM ? fd : open(name, O_RDONLY | O_CLOEXEC);
}

static void scan_page(const char *name, const struct Labels *labels, struct Scan *scan) {
  memset(scan, 0, sizeof *scan);
  struct Input in = {open_copy(name), 0, 0, 0, {0}};
  if (in.fd < 0) return;
  char room[longest_line];
  const char *line;
  int in_section = 0, capturing = 0;
  size_t parent_length[2] = {0, 0};
  for (int length; (length = next_line(&in, room, &line)) >= 0;) {
    const size_t size = (size_t)length;
    const char *const stop = line + size;
    int end = 0, rule = 0, picture = 0, parents_heading = 0, info_heading = 0;
    /* Each marker begins with '/', '<' or '"': only the places of those
     * bytes are looked at, found by memchr; most lines hold none. */
    for (const char *at = line; (at = memchr(at, '/', (size_t)(stop - at))) != NULL; ++at) {
      end |= starts_folded(at, (size_t)(stop - at), "/HTML");
    }
    if (end) break;
    for (const char *at = line; (at = memchr(at, '<', (size_t)(stop - at))) != NULL; ++at) {
      const size_t offset = (size_t)(at - line);
      rule |= starts_folded(at, (size_t)(stop - at), "<HR>");
      parents_heading |= holds_at(line, size, offset, labels->parents);
      info_heading |= holds_at(line, size, offset, labels->residence) ||
                      holds_at(line, size, offset, labels->documents);
    }
    if (in_section) {
      for (const char *at = line; (at = memchr(at, '"', (size_t)(stop - at))) != NULL; ++at) {
        picture |= starts_folded(at, (size_t)(stop - at), "\".JPG\"");
      }
    }
    if (rule) capturing = in_section = 0;
    if (capturing && ++scan->captured <= 4) {
      const int which = scan->captured > 2;
      memcpy(scan->parents[which] + parent_length[which], line, size);
      parent_length[which] += size;
    }
    if (in_section && !picture && !(size == 4 && starts_folded(line, size, "<BR>"))) {
      ++scan->info_lines;
    }
    if (parents_heading && scan->captured == 0) capturing = 1;
    if (info_heading) in_section = 1;
  }
  close(in.fd);
}

static void read_labels(struct Labels *labels) {
  strcpy(labels->parents, "parents");
  strcpy(labels->residence, "residence and occupations");
  strcpy(labels->documents, "documents");
  struct Input in = {open("kinlist.txt", O_RDONLY | O_CLOEXEC), 0, 0, 0, {0}};
  if (in.fd < 0) return;
  char room[longest_line];
  const char *line;
  for (int number = 1, length; number <= 9 && (length = next_line(&in, room, &line)) >= 0;
       ++number) {
    char *label = number == 4   ? labels->parents
                  : number == 7 ? labels->residence
                  : number == 8 ? labels->documents
                                : NULL;
    if (label) {
      memcpy(label, line, (size_t)length);
      label[length] = '\0';
    }
  }
  close(in.fd);
}

static int is_page_name(const char *name, size_t length) {
  return ends_with(name, length, ".htm") && !strstr(name, "index.htm") &&
         !strstr(name, "leeg.htm") && !strstr(name, "afscheid_qor.htm");
}

static int run(void) {
  const ssize_t path_length =
      readlink("/proc/self/exe", interpreter_path, sizeof interpreter_path - 1);
  if (path_length <= 0) fail("readlink");
  interpreter_path[path_length] = '\0';

  if (whole_run) {
    /* Without O_CLOEXEC: each batch inherits the descriptor, and with it
     * the lock. */
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    if (directory < 0 || flock(directory, LOCK_EX) != 0) fail("lock");
  }

  struct Labels labels;
  read_labels(&labels);

  struct Output out;
  open_output(&out, "dir.bat");
  put_line(&out, "dir *.htm > temp");
  close_output(&out);
  wait_for_batch(start_batch("dir.bat"));

  static char names[slot_count][name_room];
  static char *sorted[slot_count];
  int count = 0;
  struct Input in = {open("temp", O_RDONLY | O_CLOEXEC), 0, 0, 0, {0}};
  if (in.fd < 0) fail("temp");
  const char *listed;
  char room[longest_line];
  for (int length; (length = next_line(&in, room, &listed)) >= 0;) {
    char line[longest_line + 1];
    memcpy(line, listed, (size_t)length);
    line[length] = '\0';
    const char *blank = strrchr(line, ' ');
    const char *name = blank ? blank + 1 : line;
    const size_t name_length = strlen(name);
    if (count < slot_count && name_length < name_room && is_page_name(name, name_length)) {
      memcpy(names[count], name, name_length + 1);
      sorted[count] = names[count];
      ++count;
    }
  }
  close(in.fd);
  qsort(sorted, (size_t)count, sizeof *sorted, compare_names);
  const int first_slot = slot_count - count;

  /* Under the lock no other run writes here: a fixed hidden name will do. */
  const char *index_name = whole_run ? ".index.htm.floor" : "index.htm";
  struct Output index;
  open_output(&index, index_name);
  put_line(&index, "<HTML>");
  put_line(&index, "<BODY BGCOLOR=\"BEIGE\">");
  put_line(&index, "<FONT FACE=\"ARIAL\" SIZE=3>");
  put_line(&index, "INDEX <BR>");
  put_line(&index, "<HR>");

  char text[1024];
  open_output(&out, "dir2.bat");
  for (int i = 0; i < count; ++i) {
    snprintf(text, sizeof text, "copy %s temp%d", sorted[i], first_slot + i);
    put_line(&out, text);
  }
  close_output(&out);
  wait_for_batch(start_batch("dir2.bat"));

  static struct Scan scans[slot_count];
  for (int i = 0; i < count; ++i) {
    char copy_name[16];
    snprintf(copy_name, sizeof copy_name, "temp%d", first_slot + i);
    scan_page(copy_name, &labels, &scans[i]);
    if (scans[i].info_lines > 0) {
      snprintf(text, sizeof text,
               "<A HREF=\"%s\">%s</A> &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + %d lines "
               "info<FONT SIZE=3><BR>",
               sorted[i], sorted[i], scans[i].info_lines);
    } else {
      snprintf(text, sizeof text, "<A HREF=\"%s\">%s</A><BR>", sorted[i], sorted[i]);
    }
    put_line(&index, text);
  }

  put_line(&index, "<HR>");
  put_line(&index, "quarter schedule<BR>");
  put_line(&index, "<TABLE BORDER CELLSPACING=1 CELLPADDING=7 WIDTH=1200>");
  for (int row = 1; row <= 49; ++row) {
    put_line(&index, "<TR>");
    for (int column = 1; column <= 6; ++column) {
      put_line(&index, "<TD WIDTH=\"16%\" VALIGN=\"TOP\">");
      put_line(&index, "<FONT FACE=\"Arial\" SIZE=1><P> </TD>");
    }
    put_line(&index, "</TR>");
  }
  put_line(&index, "</TABLE>");

  open_output(&out, "dir3.bat");
  for (int i = 0; i < count; ++i) {
    snprintf(text, sizeof text, "del temp%d", first_slot + i);
    put_line(&out, text);
  }
  put_line(&out, "del temp");
  put_line(&out, "del dir*.bat");
  close_output(&out);
  put_line(&index, "<HR>");
  put_line(&index, "</BODY>");
  put_line(&index, "</HTML>");
  close_output(&index);
  if (whole_run) {
    if (rename(index_name, "index.htm") != 0) fail("rename");
    wait_for_batch(start_batch("dir3.bat"));
  } else {
    start_batch("dir3.bat");
  }
  return 0;
}

int main(int argc, char **argv) {
  if (argc == 3 && strcmp(argv[1], "/c") == 0) return interpret(argv[2]);
  if (argc == 2 && strcmp(argv[1], "--plain") == 0) {
    whole_run = 0;
  } else if (argc != 1) {
    fputs("Usage: design-floor [--plain] (in a family directory), or design-floor /c BATCH\n",
          stderr);
    return 2;
  }
  return run();
}
