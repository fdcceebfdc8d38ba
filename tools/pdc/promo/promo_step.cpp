/*
 * Builds the game folder's promotion page from content/promo. SVGs become single-frame PNGs and
 * other files are copied. Each translated language then gets a subfolder with translated pictures,
 * its own files and a rewritten config.ini. Writes go to a .tmp file that is renamed over the
 * target, so a target is only ever replaced whole. Work is skipped by timestamps, and translated
 * pictures also follow the language catalogue, which is loaded from the game folder and so must be
 * built before this step runs.
 */
#include "pdc/promo/promo_step.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "pdc/art/svg_render.h"
#include "pdc/file_util.h"
#include "platform/png_io.h"
#include "platform/text_util.h"
#include "screens/languages.h"

namespace pdc {
namespace {

namespace fs = std::filesystem;

// A product is made again when it is missing or older than its source or the compiler.
bool UpToDate(const fs::path& source, const fs::path& target) {
  // A negative time marks a missing target, which is never up to date; equal times count as
  // current.
  const int64_t made = FileTime(target.string());
  return made >= 0 && made >= FileTime(source.string()) && made >= CompilerTime();
}

bool Replace(const fs::path& temp, const fs::path& target, std::string& error) {
  std::error_code ec;
  // Renaming onto an existing file replaces it.
  fs::rename(temp, target, ec);
  if (ec) error = "cannot replace " + target.string() + ": " + ec.message();
  return !ec;
}

bool RenderPicture(const fs::path& source, const fs::path& target, std::string& error) {
  pd::TImagePixels pixels;
  if (!RenderSvgSheet(source.string(), pixels, error)) {
    error = source.string() + ": " + error;
    return false;
  }
  // A sheet with several patterns is refused, because the page shows one picture per file.
  if (pixels.PatternCount != 1) {
    error = source.string() + ": a promotion picture has one frame";
    return false;
  }
  const fs::path temp = target.string() + ".tmp";
  if (!pd::WritePng(temp.string(), pixels.Width, pixels.Height, pixels.Argb)) {
    error = "cannot write " + temp.string();
    return false;
  }
  return Replace(temp, target, error);
}

bool CopyWhole(const fs::path& source, const fs::path& target, std::string& error) {
  const fs::path temp = target.string() + ".tmp";
  std::error_code ec;
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy " + source.string() + ": " + ec.message();
    return false;
  }
  return Replace(temp, target, error);
}

bool ReadWhole(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that cannot be opened yields empty text and still returns true, since only a bad stream
  // fails.
  return !in.bad();
}

bool WriteWhole(const fs::path& target, std::string_view text, std::string& error) {
  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    // The stream closes at the end of this block, before the rename.
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  return Replace(temp, target, error);
}

// The SVG with the content of each <text> element that the language translates replaced; false
// when it has none.
bool TranslateSvg(std::string& svg, const pd::TLanguages& languages, const std::string& code) {
  bool changed = false;
  for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
    const size_t open = svg.find('>', at), close = svg.find("</text>", at);
    // An unclosed or malformed element ends the scan, but the replacements already made are kept.
    if (open == std::string::npos || close == std::string::npos || open > close) break;
    const std::string source = svg.substr(open + 1, close - open - 1);
    if (source.find('<') != std::string::npos) continue;  // a text with inner elements stays as it is
    // Catalogue keys are CP1251 and the SVG is UTF-8, so the key is converted there and the
    // translation back.
    const std::string key = pd::Utf8ToCp1251(source);
    const std::string text = pd::Cp1251ToUtf8(languages.TranslateIn(code, key));
    if (text == source) continue;
    // Later offsets shift after a replacement, but the next search starts at at + 1, before the
    // new text, so every element is still visited in order.
    svg.replace(open + 1, source.size(), text);
    changed = true;
  }
  return changed;
}

// The page's script with each file the language has its own of named in its folder.
std::string LocalScript(const std::string& script, const fs::path& languageDir, const std::string& code) {
  std::string out;
  size_t start = 0;
  while (start < script.size()) {
    size_t end = script.find('\n', start);
    // The newline stays in each line, so unchanged lines are copied back byte for byte.
    end = end == std::string::npos ? script.size() : end + 1;
    std::string line = script.substr(start, end - start);
    const std::string prefix = "wdata\\";
    if (line.compare(0, prefix.size(), prefix) == 0) {
      std::string name = line.substr(prefix.size());
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
      std::error_code ec;
      if (!name.empty() && fs::exists(languageDir / name, ec)) line.insert(prefix.size(), code + "\\");
    }
    out += line;
    start = end;
  }
  return out;
}

bool BuildPromoLanguage(const fs::path& from, const fs::path& to, const pd::TLanguages& languages,
                        const std::string& code, const fs::path& catalogue, std::string& error) {
  const fs::path dir = to / code;
  if (!MakeFolders(dir.string())) {
    error = "cannot make " + dir.string();
    return false;
  }
  std::error_code ec;
  std::vector<fs::path> sources;
  // A listing error lands in ec and simply ends the loop.
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".svg") sources.push_back(entry.path());
  // Sorting gives a fixed build order whatever order the folder lists in.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    const fs::path target = dir / (source.stem().string() + ".png");
    // A picture is also remade when the catalogue is newer, since a changed translation changes
    // the drawing.
    if (UpToDate(source, target) && FileTime(target.string()) >= FileTime(catalogue.string())) continue;
    std::string svg;
    if (!ReadWhole(source, svg)) {
      error = "cannot read " + source.string();
      return false;
    }
    if (!TranslateSvg(svg, languages, code)) {
      fs::remove(target, ec);  // nothing to translate: the page keeps the source's picture
      continue;
    }
    // The translated SVG is written as NAME.svg.tmp beside the products and removed whether or not
    // rendering worked.
    const fs::path translated = dir / (source.filename().string() + ".tmp");
    const bool made = WriteWhole(translated, svg, error) && RenderPicture(translated, target, error);
    fs::remove(translated, ec);
    if (!made) return false;
  }
  // The language's own files: pages, links.
  if (fs::is_directory(from / code, ec))
    for (const fs::directory_entry& entry : fs::directory_iterator(from / code, ec))
      if (entry.is_regular_file() && !UpToDate(entry.path(), dir / entry.path().filename()) &&
          !CopyWhole(entry.path(), dir / entry.path().filename(), error))
        return false;
  std::string script;
  if (!ReadWhole(from / "config.ini", script)) {
    error = "cannot read " + (from / "config.ini").string();
    return false;
  }
  std::string old;
  const std::string local = LocalScript(script, dir, code);
  // An unchanged script is left untouched, keeping its timestamp.
  if (ReadWhole(dir / "config.ini", old) && old == local) return true;
  return WriteWhole(dir / "config.ini", local, error);
}

}  // namespace

bool BuildPromo(const TBuildContext& context, std::string& error) {
  const fs::path from = fs::path(context.ContentDir) / "promo";
  const fs::path to = fs::path(context.GameDir) / "wdata";
  std::error_code ec;
  // With no promo folder there is nothing to build, which is not an error.
  if (!fs::is_directory(from, ec)) return true;
  if (!MakeFolders(to.string())) {
    error = "cannot make " + to.string();
    return false;
  }
  std::vector<fs::path> sources;
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec))
    if (entry.is_regular_file()) sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    const bool picture = source.extension() == ".svg";
    const fs::path target = to / (picture ? source.stem().string() + ".png" : source.filename().string());
    // Top-level products follow only their source and compiler times; the catalogues play no part
    // here.
    if (UpToDate(source, target)) continue;
    if (!(picture ? RenderPicture(source, target, error) : CopyWhole(source, target, error))) return false;
  }
  // The page in the other languages.
  pd::TLanguages languages;
  std::vector<std::string> problems;
  const fs::path locale = fs::path(context.GameDir) / pd::LocaleFolder;
  // Any problem loading the catalogues stops the step, reporting the first one.
  languages.LoadFolder(locale.string(), problems);
  if (!problems.empty()) {
    error = problems.front();
    return false;
  }
  // Without the page's script, no language folders are made.
  if (!fs::exists(from / "config.ini", ec)) return true;
  for (const std::string& code : languages.Codes()) {
    // The source language's page is the top-level wdata itself.
    if (code == pd::SourceLanguage) continue;
    // The catalogue path is passed so that its time can force translated pictures to be remade.
    if (!BuildPromoLanguage(from, to, languages, code, locale / (code + ".mo"), error)) return false;
  }
  return true;
}

}  // namespace pdc
