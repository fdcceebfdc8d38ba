#include "pdc/audio/audio_build.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "pdc/audio/song.h"
#include "pdc/audio/sound_def.h"
#include "pdc/audio/wav_writer.h"
#include "pdc/audio/xm_writer.h"

namespace pdc {
namespace {
namespace fs = std::filesystem;

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// The whole file or nothing: written beside, then renamed over the old one.
bool WriteWhole(const fs::path& path, const std::string& bytes, std::string& error) {
  std::error_code ec;
  // An error making the folder is ignored here and shows up as a failure to write the temporary
  // file.
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    error = "cannot write " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Files of one folder with one extension, sorted so every build goes in the same order.
std::vector<fs::path> FilesWithExtension(const fs::path& dir, const char* ext) {
  std::vector<fs::path> out;
  std::error_code ec;
  // A missing or unreadable folder ends the loop early and yields fewer files, or none, without an
  // error.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ext) out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

// The compiler counts as a source too: a changed synthesiser makes every sound again.
fs::file_time_type CompilerTime() {
  std::error_code ec;
  // The running program's own file, as Linux exposes it. If its time cannot be read, min() makes
  // it never force a rebuild.
  fs::file_time_type t = fs::last_write_time("/proc/self/exe", ec);
  return ec ? fs::file_time_type::min() : t;
}

// A missing output, or a source whose time cannot be read, counts as out of date. A source with
// the same time as the output does not.
bool UpToDate(const fs::path& output, const std::vector<fs::path>& sources) {
  std::error_code ec;
  fs::file_time_type made = fs::last_write_time(output, ec);
  if (ec || made < CompilerTime()) return false;
  for (const fs::path& s : sources) {
    fs::file_time_type t = fs::last_write_time(s, ec);
    if (ec || t > made) return false;
  }
  return true;
}

}  // namespace

bool BuildSounds(const TBuildContext& context, std::string& error) {
  const fs::path out = fs::path(context.GameDir) / "Sounds";
  for (const fs::path& source : FilesWithExtension(fs::path(context.ContentDir) / "sounds", ".sfx")) {
    fs::path wav = out / source.stem();
    wav += ".wav";
    // An effect depends only on its own .sfx file.
    if (UpToDate(wav, {source})) continue;
    std::string text, why;
    TSoundDef def;
    if (!ReadText(source, text)) {
      error = "cannot read " + source.string();
      return false;
    }
    if (!ParseSoundDef(text, def, why)) {
      error = source.string() + ": " + why;
      return false;
    }
    if (!WriteWhole(wav, WavBytes(RenderSound(def)), error)) return false;
  }
  return true;
}

bool BuildMusic(const TBuildContext& context, std::string& error) {
  const fs::path dir = fs::path(context.ContentDir) / "music";
  const fs::path out = fs::path(context.GameDir) / "Sounds";
  const std::vector<fs::path> includes = FilesWithExtension(dir, ".inc");
  for (const fs::path& source : FilesWithExtension(dir, ".song")) {
    fs::path xm = out / source.stem();
    xm += ".xm";
    // Every .inc file in the folder counts as a source of every song, so changing any of them
    // rebuilds all songs.
    std::vector<fs::path> sources = includes;
    sources.push_back(source);
    if (UpToDate(xm, sources)) continue;
    std::string text, why;
    if (!ReadText(source, text)) {
      error = "cannot read " + source.string();
      return false;
    }
    TXmModule module;
    // Included names are resolved inside the music folder.
    auto readInclude = [&dir](const std::string& name, std::string& included) {
      return ReadText(dir / name, included);
    };
    if (!CompileSong(text, readInclude, module, why)) {
      error = source.string() + ": " + why;
      return false;
    }
    if (!WriteWhole(xm, XmBytes(module), error)) return false;
  }
  return true;
}

}  // namespace pdc
