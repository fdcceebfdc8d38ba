/*
 * Builds the game's archive files from the manifest. Each record entry names a producer by its
 * first word; the producer fills a plan with name, kind, source files and a build callback.
 * MakeRecord keys the plan by its sources' MD5 digests and either reuses a cached packed record or
 * builds, packs and caches a new one. BuildArchives runs MakeRecord for every entry on a few
 * threads, then walks the manifest in order, handing each archive's records to TArchiveWriter and
 * writing the file only when its bytes differ.
 */
#include "pdc/archive/archive_step.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <thread>

#include "data/asdb.h"
#include "pdc/archive/archive_writer.h"
#include "pdc/archive/record_cache.h"
#include "pdc/art/art_records.h"
#include "pdc/file_util.h"
#include "pdc/fonts/font_records.h"
#include "pdc/particles/particle_records.h"
#include "platform/text_util.h"

namespace pdc {
namespace {

// Upper bound on threads making records, whatever the core count.
constexpr unsigned MaxWorkers = 4;

using TPlanFunction = bool (*)(const TBuildContext&, const TManifest&, const TRecordEntry&, TRecordPlan&,
                               std::string&);

// A nonzero Kind overrides whatever kind the plan sets; 0 keeps the plan's own.
struct TProducer {
  std::string_view Word;
  int Kind;  // 0: the kind is the producer's to say
  TPlanFunction Plan;
};

// One line per kind of record source.
constexpr TProducer Producers[] = {
    {"image", pd::RecordKindImage, PlanImageRecord},
    {"font", pd::RecordKindFont, PlanFontRecord},
    {"raw", 0, PlanRawRecord},
    {"particle", 0, PlanParticleRecord},
};

// Linear search of the small table; nullptr for an unknown word, which MakeRecord reports and
// StoreIndex skips.
const TProducer* FindProducer(std::string_view word) {
  for (const TProducer& p : Producers)
    if (p.Word == word) return &p;
  return nullptr;
}

// Backslashes in manifest game paths become forward slashes before the path is joined under the
// game folder.
std::string GameFile(const TBuildContext& context, std::string_view gamePath) {
  std::string path(gamePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return context.GameDir + "/" + path;
}

// Writes each digest byte as high nibble then low, so 16 bytes give 32 lowercase characters; byte
// 0x3c becomes "3c".
bool SourceDigest(const std::string& path, std::string& hex) {
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 16> digest{};
  if (!ReadFileBytes(path, bytes) || !pd::Md5Digest(bytes.data(), bytes.size(), digest)) return false;
  static const char Hex[] = "0123456789abcdef";
  hex.clear();
  for (uint8_t b : digest) {
    hex += Hex[b >> 4];
    hex += Hex[b & 15];
  }
  return true;
}

// Without a configured cache folder, it sits beside the game folder as pdc-cache.
std::string CacheFolder(const TBuildContext& context) {
  return context.CacheDir.empty() ? context.GameDir + "/../pdc-cache" : context.CacheDir;
}

// built tells whether the record was made now rather than loaded, for the per-archive count
// printed later.
bool MakeRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                TPackedRecord& record, bool& built, std::string& error) {
  const TProducer* producer = FindProducer(entry.Producer);
  if (!producer) {
    std::string known;
    for (const TProducer& p : Producers) known += std::string(known.empty() ? "" : ", ") + std::string(p.Word);
    error = Where(manifest, entry.Line) + "unknown record source \"" + entry.Producer + "\" (" + known + ")";
    return false;
  }
  TRecordPlan plan;
  if (!producer->Plan(context, manifest, entry, plan, error)) return false;
  if (producer->Kind) plan.Kind = producer->Kind;
  // The key holds the sources' digests, so a cached record is used exactly when its sources
  // and settings are the same; only a newer compiler makes every record again.
  std::string key = entry.Producer + " " + std::to_string(plan.Kind) + " " + plan.Key;
  for (const std::string& source : plan.Sources) {
    std::string digest;
    // An unreadable source fails the entry and is reported at its manifest line.
    if (!SourceDigest(source, digest)) {
      error = Where(manifest, entry.Line) + source + ": cannot read";
      return false;
    }
    key += " " + digest;
  }
  const int64_t newest = CompilerTime();
  // The cache file is named by the lowercased record name, so two names differing only in case
  // share one file.
  const std::string cachePath = CacheFolder(context) + "/" + pd::LowerCase(plan.Name) + ".rec";
  built = false;
  // A hit also needs the stored name to match exactly, because such case-different names would
  // otherwise pick up each other's records.
  if (LoadCachedRecord(cachePath, key, newest, record) && record.Name == plan.Name) return true;
  std::vector<uint8_t> payload;
  if (!plan.Build(payload, error)) return false;
  if (!PackRecord(plan.Name, plan.Kind, payload, record, error)) {
    error = Where(manifest, entry.Line) + error;
    return false;
  }
  built = true;
  std::string ignored;  // a cache that cannot be written only costs time next run
  SaveCachedRecord(cachePath, key, record, ignored);
  return true;
}

}  // namespace

// Expects exactly two arguments: a kind that fits the 16 bits PackRecord allows, and a file
// relative to the content folder; a negative FileTime is taken as no such file.
bool PlanRawRecord(const TBuildContext& context, const TManifest& manifest, const TRecordEntry& entry,
                   TRecordPlan& plan, std::string& error) {
  int kind = 0;
  if (entry.Args.size() != 2 ||
      std::from_chars(entry.Args[0].data(), entry.Args[0].data() + entry.Args[0].size(), kind).ec != std::errc() ||
      kind < 0 || kind > 0xFFFF) {
    error = Where(manifest, entry.Line) + "expected: raw NAME KIND FILE (KIND 0..65535)";
    return false;
  }
  const std::string file = context.ContentDir + "/" + entry.Args[1];
  if (FileTime(file) < 0) {
    error = Where(manifest, entry.Line) + "no file " + entry.Args[1];
    return false;
  }
  plan.Name = entry.Name;
  plan.Kind = kind;
  plan.Sources = {file};
  // The path alone is the plan's key; MakeRecord adds the file's content digest from Sources.
  plan.Key = file;
  // Captures file by value because the callback runs later, possibly on a worker thread. An empty
  // file is refused here, as PackRecord would refuse empty data.
  plan.Build = [file](std::vector<uint8_t>& payload, std::string& err) {
    if (!ReadFileBytes(file, payload) || payload.empty()) {
      err = file + ": cannot read, or empty";
      return false;
    }
    return true;
  };
  return true;
}

// Counts only entries whose producer has a fixed kind equal to kind, in manifest order; producers
// with Kind 0 are never counted. Example: image a, font f, image b gives image index 1 for "b".
// Names compare ignoring case, and the first match wins.
int StoreIndex(const TManifest& manifest, int kind, std::string_view name) {
  int index = 0;
  for (const TArchiveEntry& archive : manifest.Archives)
    for (const TRecordEntry& entry : archive.Records) {
      const TProducer* producer = FindProducer(entry.Producer);
      if (!producer || producer->Kind != kind) continue;
      if (pd::EqualsIgnoreCase(entry.Name, name)) return index;
      ++index;
    }
  return -1;
}

bool BuildArchives(const TBuildContext& context, std::string& error) {
  TManifest manifest;
  if (!LoadManifest(context.ContentDir, manifest, error)) return false;
  if (!MakeFolders(CacheFolder(context))) {
    error = CacheFolder(context) + ": cannot create the cache folder";
    return false;
  }
  // Records are independent: they are made on all cores, then stored in manifest order, and
  // the first bad source in that order is the one reported, so the outcome never depends on
  // timing.
  struct TJob {
    const TRecordEntry* Entry;
    TPackedRecord Record;
    bool Built = false;
    bool Ok = false;
    std::string Error;
  };
  // Each job points into manifest.Archives, so the manifest must stay unchanged while jobs are
  // used.
  std::vector<TJob> jobs;
  for (const TArchiveEntry& archive : manifest.Archives)
    for (const TRecordEntry& entry : archive.Records) jobs.push_back({&entry, {}, false, false, {}});
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Every thread draws the next index from the shared atomic counter, so each job runs once and
    // each thread writes only its own job's fields.
    for (size_t i; (i = next++) < jobs.size();)
      jobs[i].Ok = MakeRecord(context, manifest, *jobs[i].Entry, jobs[i].Record, jobs[i].Built, jobs[i].Error);
  };
  // hardware_concurrency may report 0, hence the clamp to 1. The calling thread is itself a
  // worker, so only workers-1 threads start; with no jobs, workers is 0 and work() returns at
  // once.
  const size_t workers = std::min<size_t>(jobs.size(), std::clamp(std::thread::hardware_concurrency(), 1u, MaxWorkers));
  std::vector<std::thread> threads;
  for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  // Every job has finished before this check, so the first failure in manifest order is the one
  // returned.
  for (const TJob& job : jobs)
    if (!job.Ok) {
      error = job.Error;
      return false;
    }

  // j walks jobs in the same nested order they were created, so jobs[j] is this archive's k-th
  // record.
  size_t j = 0;
  for (const TArchiveEntry& archive : manifest.Archives) {
    TArchiveWriter writer;
    int built = 0;
    for (size_t k = 0; k < archive.Records.size(); ++k, ++j) {
      built += jobs[j].Built ? 1 : 0;
      writer.Add(std::move(jobs[j].Record));
    }
    std::vector<uint8_t> bytes, existing;
    if (!writer.Bytes(bytes, error)) {
      error = Where(manifest, archive.Line) + error;
      return false;
    }
    const std::string path = GameFile(context, archive.GamePath);
    // An unchanged archive is skipped without writing or printing, leaving the file untouched.
    if (ReadFileBytes(path, existing) && existing == bytes) continue;
    if (!MakeFolders(std::filesystem::path(path).parent_path().string()) || !WriteFileAtomically(path, bytes, error))
      return false;
    std::printf("pdc: %s: %d records (%d made), %zu bytes\n", archive.GamePath.c_str(), writer.Count(), built,
                bytes.size());
  }
  return true;
}

}  // namespace pdc
