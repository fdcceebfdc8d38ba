/*
 * Opens a file for one read-only pass while keeping writers out where the OS allows it: on Windows
 * through a share mode that denies writing, elsewhere through a non-blocking shared lock. Open
 * measures the size and rewinds; Seek, Read and Identity then work on that open handle, and Close
 * (also run by Open itself) releases it.
 */
#include "data/shared_file.h"

#if defined(_WIN32)
#include <share.h>
#else
#include <sys/file.h>
#include <sys/stat.h>
#include <cerrno>
#endif

namespace pd {

bool TSharedReadFile::Open(const std::string& path) {
  // Reopening first drops any earlier handle and its lock.
  Close();
#if defined(_WIN32)
  Handle = _fsopen(path.c_str(), "rb", _SH_DENYWR);
  if (!Handle) return false;
#else
  Handle = std::fopen(path.c_str(), "rbe");
  if (!Handle) return false;
  // A writer holding the exclusive lock means the file is being rewritten: do not read it now.
  // File systems without locks simply do not lock.
  if (flock(fileno(Handle), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    Close();
    return false;
  }
#endif
  // The size is where the end lies; any failure here closes again, so IsOpen is false and Size is
  // 0.
  if (std::fseek(Handle, 0, SEEK_END) != 0) {
    Close();
    return false;
  }
  long end = std::ftell(Handle);
  if (end < 0 || std::fseek(Handle, 0, SEEK_SET) != 0) {
    Close();
    return false;
  }
  FileSize = end;
  return true;
}

void TSharedReadFile::Close() {
  if (Handle) std::fclose(Handle);  // closing releases the lock
  Handle = nullptr;
  FileSize = 0;
}

bool TSharedReadFile::Seek(int64_t offset) {
  if (!Handle || offset < 0) return false;
  return std::fseek(Handle, long(offset), SEEK_SET) == 0;
}

bool TSharedReadFile::Identity(TFileIdentity& out) const {
#if defined(_WIN32)
  (void)out;
  // Windows gives no identity, so callers must treat every read as a possibly changed file.
  return false;
#else
  struct stat st {};
  if (!Handle || fstat(fileno(Handle), &st) != 0) return false;
  out.Device = uint64_t(st.st_dev);
  out.Inode = uint64_t(st.st_ino);
  out.Size = int64_t(st.st_size);
  // Seconds and nanoseconds fold into one count: 2 s plus 5 ns gives 2000000005.
  out.ModifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.ChangedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return true;
#endif
}

size_t TSharedReadFile::Read(void* buffer, size_t count) {
  // A zero count or closed file returns 0 without touching the stream.
  if (!Handle || count == 0) return 0;
  return std::fread(buffer, 1, count, Handle);
}

}  // namespace pd
