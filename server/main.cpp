// pdscores: the online score service of Plot Defender, and its admin commands.
#include "export_format.h"
#include "http_frontend.h"
#include "score_service.h"
#include "score_store.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using namespace pd::scores;

constexpr const char* kUsage = R"(Usage:
  pdscores [serve] --db URL [--listen HOST:PORT] [--key C] [--game-version V]
           [--max-score EASY,MEDIUM,HARD] [--submits-per-minute N] [--versions-per-minute N]
           [--threads N] [--tls-cert FILE --tls-key FILE] [--trust-proxy]
           [--access-log FILE|-] [--max-connections N] [--max-connections-per-client N]
           [--db-pool N] [--db-connect-timeout SECONDS] [--db-statement-timeout SECONDS]
  pdscores admin --db URL list [--difficulty N] [--limit N]
  pdscores admin --db URL delete ID...
  pdscores export --db URL [--out FILE]
  pdscores import --db URL [--in FILE]
  pdscores migrate --db URL
URL is sqlite:PATH or postgresql://USER@HOST/DATABASE (any libpq address).
Under systemd, the credentials pdscores.tls-cert and pdscores.tls-key serve HTTPS when
--tls-cert and --tls-key are not given.
)";

// Everything the command line sets: ParseArgs fills it and each command function reads it.
struct TArgs {
  std::string Command = "serve";
  std::string Db;
  THttpOptions Http;
  TServiceConfig Service;
  std::vector<std::string> Rest;  // the admin verb and its operands
  int Difficulty = -1, Limit = 50;
  std::string In, Out;
  std::string AccessLog;  // empty: none
  TStoreOptions Store;
  // These record whether --db-pool or --db-statement-timeout was given, so ParseArgs does not
  // overwrite them with its defaults.
  bool PoolGiven = false, StatementTimeoutGiven = false;
};

// Prints the reason and the usage text to stderr, then exits with status 2, so no caller continues
// past it.
[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "pdscores: " << why << "\n" << kUsage;
  std::exit(2);
}

// Only a non-negative integer that stoll consumes whole is accepted: "12" gives 12, while "12x",
// "-3" and out-of-range text end in Usage.
int64_t ParseNumber(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    const long long v = std::stoll(s, &used);
    if (used == s.size() && v >= 0) return v;
  } catch (...) {
  }
  Usage(std::string(what) + " takes a whole number, not \"" + s + "\"");
}

void ParseListen(const std::string& s, THttpOptions& http) {
  // The last colon splits host from port, so "[::1]:8080" gives host "[::1]" and port 8080, and
  // the brackets are stripped below; no colon or an empty host is refused.
  const size_t colon = s.rfind(':');
  if (colon == std::string::npos || colon == 0) Usage("--listen takes HOST:PORT");
  http.Host = s.substr(0, colon);
  if (http.Host.size() > 2 && http.Host.front() == '[' && http.Host.back() == ']')
    http.Host = http.Host.substr(1, http.Host.size() - 2);
  const int64_t port = ParseNumber(s.substr(colon + 1), "--listen");
  // ParseNumber has already refused negatives, so only the upper bound is checked here.
  if (port > 65535) Usage("--listen: no such port");
  http.Port = int(port);
}

void ParseMaxScores(const std::string& s, TLimits& limits) {
  std::stringstream in(s);
  std::string part;
  int i = 0;
  // Each comma-separated part fills the next difficulty slot, and a fourth part is refused before
  // it can be written.
  while (std::getline(in, part, ',')) {
    if (i == 3) Usage("--max-score takes one or three numbers");
    limits.MaxScore[i++] = ParseNumber(part, "--max-score");
  }
  // One number applies to all three difficulties, so "500" sets 500,500,500. Two numbers, or none,
  // are refused.
  if (i == 1) limits.MaxScore[1] = limits.MaxScore[2] = limits.MaxScore[0];
  else if (i != 3) Usage("--max-score takes one or three numbers");
}

// systemd's LoadCredential= hands files over in $CREDENTIALS_DIRECTORY, readable by this
// service alone: the TLS certificate and key are taken from there when no option names them.
void TlsFromCredentials(THttpOptions& http) {
  const char* dir = std::getenv("CREDENTIALS_DIRECTORY");
  if (!dir || !*dir) return;
  const std::filesystem::path cert = std::filesystem::path(dir) / "pdscores.tls-cert",
                              key = std::filesystem::path(dir) / "pdscores.tls-key";
  const bool haveCert = std::filesystem::exists(cert), haveKey = std::filesystem::exists(key);
  if (haveCert != haveKey) Usage("the credentials pdscores.tls-cert and pdscores.tls-key go together");
  if (!haveCert) return;
  http.CertFile = cert.string();
  http.KeyFile = key.string();
}

TArgs ParseArgs(int argc, char** argv) {
  TArgs a;
  int i = 1;
  // The first argument is the command only when it does not start with "-", so "pdscores --db
  // sqlite:x" serves.
  if (i < argc && argv[i][0] != '-') a.Command = argv[i++];
  for (; i < argc; ++i) {
    const std::string opt = argv[i];
    // Takes the next argument as the option's value and moves i past it; an option given last with
    // no value ends in Usage.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(opt + " needs a value");
      return argv[++i];
    };
    if (opt == "--db") a.Db = value();
    else if (opt == "--listen") ParseListen(value(), a.Http);
    else if (opt == "--key") {
      const std::string k = value();
      // Only one character from '!' to '~' is accepted, which excludes space and control
      // characters.
      if (k.size() != 1 || static_cast<unsigned char>(k[0]) < 0x21 || static_cast<unsigned char>(k[0]) > 0x7E)
        Usage("--key takes one printable ASCII character");
      a.Service.Limits.Key = k[0];
    } else if (opt == "--game-version") {
      a.Service.GameVersion = value();
      if (a.Service.GameVersion.find('|') != std::string::npos) Usage("--game-version cannot hold \"|\"");
    } else if (opt == "--max-score") ParseMaxScores(value(), a.Service.Limits);
    else if (opt == "--submits-per-minute") a.Service.SubmitsPerMinute = double(ParseNumber(value(), opt.c_str()));
    else if (opt == "--versions-per-minute") a.Service.VersionsPerMinute = double(ParseNumber(value(), opt.c_str()));
    else if (opt == "--threads") a.Http.Threads = int(std::min<int64_t>(256, ParseNumber(value(), "--threads")));
    else if (opt == "--tls-cert") a.Http.CertFile = value();
    else if (opt == "--tls-key") a.Http.KeyFile = value();
    else if (opt == "--trust-proxy") a.Http.TrustProxy = true;
    else if (opt == "--max-connections")
      a.Http.MaxConnections = int(std::max<int64_t>(1, std::min<int64_t>(ParseNumber(value(), opt.c_str()), 1'000'000)));
    else if (opt == "--max-connections-per-client")
      a.Http.MaxConnectionsPerClient = int(std::min<int64_t>(ParseNumber(value(), opt.c_str()), 1'000'000));
    else if (opt == "--access-log") a.AccessLog = value();
    else if (opt == "--db-pool") {
      // Clamped to 1..256 and marked as given, so the per-thread default set after the loop does
      // not replace it.
      a.Store.Connections = int(std::clamp<int64_t>(ParseNumber(value(), "--db-pool"), 1, 256));
      a.PoolGiven = true;
    } else if (opt == "--db-connect-timeout")
      a.Store.ConnectTimeoutSeconds = int(std::min<int64_t>(3600, ParseNumber(value(), "--db-connect-timeout")));
    else if (opt == "--db-statement-timeout") {
      a.Store.StatementTimeoutSeconds = int(std::min<int64_t>(3600, ParseNumber(value(), "--db-statement-timeout")));
      a.StatementTimeoutGiven = true;
    }
    else if (opt == "--difficulty") a.Difficulty = int(std::min<int64_t>(2, ParseNumber(value(), "--difficulty")));
    else if (opt == "--limit") a.Limit = int(std::min<int64_t>(100000, ParseNumber(value(), "--limit")));
    else if (opt == "--in") a.In = value();
    else if (opt == "--out") a.Out = value();
    else if (opt == "--help" || opt == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (opt.rfind("--", 0) == 0) Usage("unknown option " + opt);
    else a.Rest.push_back(opt);
  }
  // These checks run once every option is read, so the options may come in any order.
  if (a.Db.empty()) Usage("--db is needed");
  if (a.Http.CertFile.empty() != a.Http.KeyFile.empty()) Usage("--tls-cert and --tls-key go together");
  if (a.Command == "serve" && a.Http.CertFile.empty()) TlsFromCredentials(a.Http);
  // One connection per HTTP worker unless told otherwise. The service's requests get the
  // statement timeout; the admin commands wait for the database as long as it takes unless
  // one is given (an import is many statements in one transaction).
  if (!a.PoolGiven) a.Store.Connections = std::max(1, a.Http.Threads);
  if (a.Command != "serve" && !a.StatementTimeoutGiven) a.Store.StatementTimeoutSeconds = 0;
  return a;
}

void LogLine(std::string_view line) {
  // A function-local static mutex keeps lines from the worker threads and from the stopper from
  // interleaving.
  static std::mutex m;
  std::lock_guard lock(m);
  std::cerr << "pdscores: " << line << '\n';
}

int Serve(TArgs& a, TScoreStore& store) {
  // SIGINT and SIGTERM are taken by one thread that stops the server: the workers never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // The signals are blocked before this function starts any thread, since new threads inherit the
  // caller's mask; the stopper's sigwait then receives them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a closed client socket then fails with EPIPE instead of ending the process.
  signal(SIGPIPE, SIG_IGN);
  // A file size limit (LimitFSIZE=) fails the database's writes, which /healthz then reports,
  // instead of killing the service.
  signal(SIGXFSZ, SIG_IGN);

  using namespace std::chrono;
  // The service is given a wall clock in seconds, a monotonic clock in milliseconds, and LogLine
  // for its messages.
  TScoreService service(
      store, a.Service, [] { return int64_t(duration_cast<seconds>(system_clock::now().time_since_epoch()).count()); },
      [] { return int64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()); },
      LogLine);
  // Declared before the frontend so that it is destroyed after it, because the frontend keeps only
  // the raw pointer set below.
  std::unique_ptr<TAccessLog> accessLog;
  if (!a.AccessLog.empty()) {
    try {
      accessLog = std::make_unique<TAccessLog>(a.AccessLog);
    } catch (const std::exception& e) {
      std::cerr << "pdscores: " << e.what() << "\n";
      return 1;
    }
    a.Http.AccessLog = accessLog.get();
  }
  THttpFrontend http(service, a.Http);
  std::string error;
  // Bind returns the port it bound, or a negative number with error filled in, and the announced
  // port comes from this value.
  const int port = http.Bind(error);
  if (port < 0) {
    std::cerr << "pdscores: " << error << "\n";
    return 1;
  }
  const bool tls = !a.Http.CertFile.empty();
  std::cout << "pdscores listening on " << (tls ? "https" : "http") << "://" << a.Http.Host << ":" << port
            << std::endl;
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    LogLine("stopping");
    http.Stop();
  });
  // Run blocks while the server serves. However it ends, the stopper must receive a signal before
  // join can return.
  const bool ok = http.Run();
  if (!ok) {
    LogLine("serving failed");
    kill(getpid(), SIGTERM);  // wakes the stopper so it can be joined
  }
  stopper.join();
  return ok ? 0 : 1;
}

int Admin(const TArgs& a, TScoreStore& store) {
  if (a.Rest.empty()) Usage("admin needs list or delete");
  if (a.Rest[0] == "list") {
    // Prints one tab-separated line per score, at most Limit of them; the PostgreSQL store returns
    // the highest ids first.
    for (const TScoreRow& r : store.Recent(a.Difficulty, a.Limit))
      std::cout << r.Id << '\t' << r.Difficulty << '\t' << r.Score << '\t' << r.CreatedAt << '\t' << r.Name << '\t'
                << r.Country << '\n';
    return 0;
  }
  if (a.Rest[0] == "delete") {
    if (a.Rest.size() < 2) Usage("admin delete needs the ids of the scores");
    int missing = 0;
    // Each id is deleted as it is read, so an id that cannot be parsed exits through Usage after
    // the earlier ones are already gone.
    for (size_t i = 1; i < a.Rest.size(); ++i) {
      const int64_t id = ParseNumber(a.Rest[i], "delete");
      if (store.Delete(id)) {
        std::cout << "deleted " << id << '\n';
      } else {
        std::cerr << "pdscores: no score " << id << '\n';
        ++missing;
      }
    }
    // Exits with status 1 when any id had no score, even though the others were deleted.
    return missing ? 1 : 0;
  }
  Usage("admin knows list and delete");
}

int Export(const TArgs& a, TScoreStore& store) {
  // The whole export is built in memory before any of it is written.
  const std::string text = WriteExport(store.All());
  if (a.Out.empty()) {
    std::cout << text << std::flush;
    // The stream's state after the flush decides the exit status, so a failed write to stdout
    // returns 1.
    return std::cout ? 0 : 1;
  }
  std::ofstream out(a.Out, std::ios::binary);
  out << text;
  // The file is closed before the check, so a failure while flushing shows in the stream's state.
  out.close();
  if (!out) {
    std::cerr << "pdscores: cannot write " << a.Out << '\n';
    return 1;
  }
  return 0;
}

int Import(const TArgs& a, TScoreStore& store) {
  std::ifstream file;
  if (!a.In.empty()) {
    file.open(a.In, std::ios::binary);
    if (!file) {
      std::cerr << "pdscores: cannot read " << a.In << '\n';
      return 1;
    }
  }
  std::istream& in = a.In.empty() ? std::cin : file;
  std::stringstream buf;
  buf << in.rdbuf();
  std::vector<TScoreRow> rows;
  std::string error;
  // Each row is checked against the configured limits from --key and --max-score before anything
  // reaches the store.
  if (!ReadExport(buf.str(), a.Service.Limits, rows, error)) {
    std::cerr << "pdscores: import refused, nothing stored: " << error << '\n';
    return 1;
  }
  // Import returns how many rows it added; the message counts the rest as already stored.
  const size_t added = store.Import(rows);
  std::cout << "imported " << added << " scores";
  if (added < rows.size()) std::cout << " (" << rows.size() - added << " already stored)";
  std::cout << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Parsing happens outside the try, so argument errors exit through Usage with status 2 before
  // any store is opened.
  TArgs args = ParseArgs(argc, argv);
  try {
    std::unique_ptr<TScoreStore> store = OpenStore(args.Db, args.Store);
    if (args.Command == "serve") return Serve(args, *store);
    if (args.Command == "admin") return Admin(args, *store);
    if (args.Command == "export") return Export(args, *store);
    if (args.Command == "import") return Import(args, *store);
    // migrate only opens the store and reports the version; the PostgreSQL store's constructor
    // does the migrating.
    if (args.Command == "migrate") {
      std::cout << "schema version " << store->SchemaVersion() << '\n';
      return 0;
    }
    Usage("unknown command " + args.Command);
  } catch (const std::exception& e) {
    // Store and command errors end here with status 1.
    std::cerr << "pdscores: " << e.what() << '\n';
    return 1;
  }
}
