/*
 * Reads and writes the screen file's nested records. TReader walks the bytes once with a single
 * position. ChildList reads a count and that many controls; each control reads its class, creates
 * itself under its parent, reads its properties and then its own child list, so the recursion
 * follows the file's nesting. Every read first checks the bytes left and reports failure by
 * writing an offset into the caller's error string and returning false, which each caller passes
 * straight up. PutRecords writes the same little-endian layout for WriteScreenFile.
 */
#include "gui/screen_file.h"

#include <bit>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

#include "gui/gui_registry.h"

namespace pd {
namespace {

// The least bytes one record can take: a control (class length, property count, child
// count) and a property (name length, kind, value length). A count that cannot fit in the
// bytes left is refused before anything is made for it.
constexpr size_t MinControlBytes = 12, MinPropertyBytes = 9;
// A fill is four colours and a visible byte (4 x 4 + 1). A font is index, two colours, scale,
// style and interleave (4 + 4 + 4 + 8 + 1 + 8).
constexpr size_t FillBytes = 17, FontBytes = 29;

class TReader {
 public:
  TReader(std::span<const uint8_t> bytes, std::string& error) : Bytes(bytes), Error(error) {}

  bool ChildList(TGuiControl& into, int depth) {
    // The root list is depth 1, so 32 levels of controls are read and the 33rd is refused.
    if (depth > ScreenFileMaxDepth) return Fail("controls nested deeper than " + std::to_string(ScreenFileMaxDepth));
    const size_t at = Pos;
    int32_t count = 0;
    if (!Int32(count, "child count")) return false;
    // With 100 bytes left, a count of 9 is refused because 100 / 12 allows only 8. A negative
    // count reads as an empty list.
    if (count > 0 && size_t(count) > Left() / MinControlBytes)
      return FailAt(at, "child count " + std::to_string(count) + " does not fit in the file");
    for (int32_t i = 0; i < count; ++i)
      if (!Control(into, depth)) return false;
    return true;
  }

 private:
  bool Control(TGuiControl& into, int depth) {
    const size_t at = Pos;
    std::string className;
    if (!String(className, "class name")) return false;
    // Children of the key boxes are always plain buttons.
    if (into.Name == "keybox1") className = "TGuiButtonEdit";
    TGuiControl* control = TGuiRegistry::CreateControl(className, &into);
    // An unknown class stops the load at the record's start offset; controls already made stay in
    // the tree.
    if (!control) return FailAt(at, "unknown class \"" + className + "\"");
    const size_t countAt = Pos;
    int32_t count = 0;
    if (!Int32(count, "property count")) return false;
    if (count > 0 && size_t(count) > Left() / MinPropertyBytes)
      return FailAt(countAt, "property count " + std::to_string(count) + " does not fit in the file");
    for (int32_t i = 0; i < count; ++i)
      if (!Property(*control)) return false;
    // Properties come before children, so a child is created only after its parent's properties
    // are set.
    return ChildList(*control, depth + 1);
  }

  bool Property(TGuiControl& control) {
    const size_t at = Pos;
    std::string name;
    uint8_t kind = 0;
    if (!String(name, "property name") || !Byte(kind, "property kind")) return false;
    if (kind == pkFill) {
      TGuiFill* fill = control.FillByName(name);
      // Fill and font values are written straight into the control's own objects; every other kind
      // goes through SetProperty as text.
      if (!fill) return FailAt(at, control.TypeName() + " has no fill property \"" + name + "\"");
      if (!Need(FillBytes, "fill value")) return false;
      for (TColor& c : fill->Colors) c = U32();
      fill->Visible = Bytes[Pos++] != 0;
      return true;
    }
    if (kind == pkFont) {
      TGuiFont* font = control.FontByName(name);
      if (!font) return FailAt(at, control.TypeName() + " has no font property \"" + name + "\"");
      if (!Need(FontBytes, "font value")) return false;
      font->FontIndex = int32_t(U32());
      font->TopColor = U32();
      font->BottomColor = U32();
      font->Scale = F64();
      font->Style = Bytes[Pos++];
      font->Interleave = F64();
      return true;
    }
    std::string value;
    if (!String(value, "value of \"" + name + "\"")) return false;
    // The offset reported is that of the property record, not of its value.
    if (!control.SetProperty(name, value))
      return FailAt(at, "\"" + value + "\" is not a value of " + control.TypeName() + "." + name);
    return true;
  }

  size_t Left() const { return Bytes.size() - Pos; }
  bool Need(size_t n, const std::string& what) {
    return Left() >= n || Fail("the file ends inside a " + what);
  }
  uint32_t U32() {
    // There is no bounds check here; every caller has already passed Need for these bytes.
    uint32_t v = uint32_t(Bytes[Pos]) | uint32_t(Bytes[Pos + 1]) << 8 | uint32_t(Bytes[Pos + 2]) << 16 |
                 uint32_t(Bytes[Pos + 3]) << 24;
    Pos += 4;
    return v;
  }
  double F64() {
    const uint64_t low = U32();
    const uint64_t high = U32();
    return std::bit_cast<double>(low | high << 32);
  }
  bool Int32(int32_t& out, const std::string& what) {
    if (!Need(4, what)) return false;
    out = int32_t(U32());
    return true;
  }
  bool Byte(uint8_t& out, const std::string& what) {
    if (!Need(1, what)) return false;
    out = Bytes[Pos++];
    return true;
  }
  bool String(std::string& out, const std::string& what) {
    int32_t length = 0;
    if (!Int32(length, what)) return false;
    // A zero or negative length reads as an empty string and consumes only the four length bytes.
    if (length <= 0) return out.clear(), true;
    if (size_t(length) > Left()) return Fail("the file ends inside the " + what + " (" + std::to_string(length) + " bytes)");
    out.assign(reinterpret_cast<const char*>(Bytes.data() + Pos), size_t(length));
    Pos += size_t(length);
    return true;
  }
  bool Fail(const std::string& message) { return FailAt(Pos, message); }
  bool FailAt(size_t at, const std::string& message) {
    // Error refers to the caller's string, which must outlive the reader.
    Error = "offset " + std::to_string(at) + ": " + message;
    return false;
  }

  std::span<const uint8_t> Bytes;
  std::string& Error;
  size_t Pos = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutF64(std::vector<uint8_t>& out, double d) {
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  PutU32(out, uint32_t(bits));
  PutU32(out, uint32_t(bits >> 32));
}
void PutString(std::vector<uint8_t>& out, const std::string& s) {
  PutU32(out, uint32_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}
void PutRecords(std::vector<uint8_t>& out, const std::vector<TScreenRecord>& records) {
  PutU32(out, uint32_t(records.size()));
  for (const TScreenRecord& r : records) {
    PutString(out, r.ClassName);
    PutU32(out, uint32_t(r.Properties.size()));
    for (const TScreenProperty& p : r.Properties) {
      PutString(out, p.Name);
      // The kind byte is written as given, while the payload follows the variant's alternative.
      // The reader picks the payload by the kind byte, so the two must agree for the file to read
      // back.
      out.push_back(p.Kind);
      if (const auto* fill = std::get_if<TGuiFill>(&p.Value)) {
        for (TColor c : fill->Colors) PutU32(out, c);
        out.push_back(fill->Visible ? 1 : 0);
      } else if (const auto* font = std::get_if<TGuiFont>(&p.Value)) {
        PutU32(out, uint32_t(font->FontIndex));
        PutU32(out, font->TopColor);
        PutU32(out, font->BottomColor);
        PutF64(out, font->Scale);
        out.push_back(font->Style);
        PutF64(out, font->Interleave);
      } else {
        PutString(out, std::get<std::string>(p.Value));
      }
    }
    // Children follow each record's properties, the same order in which Control reads them.
    PutRecords(out, r.Children);
  }
}

}  // namespace

bool LoadScreenStream(TGuiControl& into, std::span<const uint8_t> bytes, std::string& error) {
  TReader reader(bytes, error);
  return reader.ChildList(into, 1);
}

// The file is outside bytes: running out of memory on it is a failed load, not the game's end.
bool LoadScreenFile(TGuiControl& into, const std::string& path, std::string& error) try {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  // The whole file is read into memory before parsing; a failed allocation throws into the handler
  // below.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (LoadScreenStream(into, bytes, error)) return true;
  // The path goes in front of the reader's "offset N: ..." message.
  error = path + ": " + error;
  return false;
} catch (const std::exception& e) {
  error = path + ": cannot be loaded: " + e.what();
  return false;
}

std::vector<uint8_t> WriteScreenFile(const std::vector<TScreenRecord>& roots) {
  std::vector<uint8_t> out;
  PutRecords(out, roots);
  return out;
}

}  // namespace pd
