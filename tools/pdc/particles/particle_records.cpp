/*
 * Plans a "particle" manifest entry. It checks the entry's shape, finds the effect's source text
 * under the content folder and fills a TRecordPlan whose Build step compiles that text when the
 * record is made.
 */
#include "pdc/particles/particle_records.h"

#include "pdc/file_util.h"
#include "pdc/particles/particle_source.h"

namespace pdc {
namespace {

constexpr std::string_view Extension = ".pss";

}  // namespace

bool PlanParticleRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                        TRecordPlan& plan, std::string& error) {
  const std::string& name = entry.Name;
  // No arguments may follow, and the name must be longer than ".pss" and end with it, so ".pss"
  // alone or "fire.pss big" is rejected.
  if (!entry.Args.empty() || name.size() <= Extension.size() ||
      name.compare(name.size() - Extension.size(), Extension.size(), Extension) != 0) {
    error = Where(manifest, entry.Line) + "expected: particle NAME.pss (the source is particles/NAME.txt)";
    return false;
  }
  const std::string stem = name.substr(0, name.size() - Extension.size());
  const std::string source = context.ContentDir + "/particles/" + stem + ".txt";
  // A negative FileTime is reported as a missing source, before any plan fields are set.
  if (FileTime(source) < 0) {
    error = Where(manifest, entry.Line) + "effect \"" + name + "\" has no source particles/" + stem + ".txt";
    return false;
  }
  plan.Name = name;
  plan.Kind = ParticleRecordKind;
  plan.Sources = {source};
  // The key is a fixed string; the source file is listed separately in Sources.
  plan.Key = "particle 1";
  // The path is captured by value, and the file is read only when Build runs, not while planning.
  plan.Build = [source](std::vector<uint8_t>& payload, std::string& err) {
    std::vector<uint8_t> text;
    if (!ReadFileBytes(source, text)) {
      err = source + ": cannot read";
      return false;
    }
    pd::TParticleBlock record{};
    if (!CompileParticleSource(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                               record, err)) {
      err = source + ": " + err;
      return false;
    }
    payload.assign(record.begin(), record.end());
    return true;
  };
  return true;
}

}  // namespace pdc
