#include "http_frontend.h"

#include "connection_deadlines.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

namespace pd::scores {
namespace {

// The request line and headers together, and a body (every request of the protocol is a GET).
constexpr size_t kMaxHeaderBytes = 8 * 1024;
constexpr size_t kMaxBodyBytes = 1024;
// A connection's memory: the request head is read into it and the answer's head written from
// it; a head that outgrows it is refused with 431 before it is read any further.
constexpr size_t kConnectionMemoryBytes = 16 * 1024;
// From the connection's accept, or the end of its previous answer, a client has this long to
// send its whole request, however it spreads the bytes.
constexpr int64_t kRequestDeadlineMs = 10'000;
// A connection with nothing moving either way (idle keep-alive, an unread answer) is closed.
constexpr unsigned kIdleSeconds = 5;
constexpr int kDeadlineCheckMs = 100;
constexpr int kListenBacklog = 1024;
constexpr const char* kTextType = "text/plain; charset=utf-8";

// What a connection carries between libmicrohttpd's calls; one request at a time.
struct TConnection : TConnectionDeadlines::TEntry {
  std::chrono::steady_clock::time_point Started;  // of the current request
  bool FirstRequest = true;
  std::string Method;
  std::string Target;  // the current request's target as sent, query included
  size_t BodyBytes = 0;
  int Status = 0;  // of the answer queued, 0 before
};

TConnection* ConnectionOf(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<TConnection*>(info->socket_context) : nullptr;
}

std::string PeerAddress(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return {};
  char text[INET6_ADDRSTRLEN] = {};
  const sockaddr* a = info->client_addr;
  if (a->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
  else if (a->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
  return text;
}

std::string ClientAddress(MHD_Connection* c, bool trustProxy) {
  if (trustProxy) {
    if (const char* forwarded = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "X-Forwarded-For")) {
      const std::string v = forwarded;
      const size_t comma = v.rfind(',');
      std::string last = comma == std::string::npos ? v : v.substr(comma + 1);
      const size_t first = last.find_first_not_of(' ');
      if (first != std::string::npos) return last.substr(first);
    }
  }
  return PeerAddress(c);
}

TReply ErrorReply(int status) { return TReply{status, kTextType, "ERR|" + std::to_string(status)}; }

MHD_Result Answer(MHD_Connection* c, TConnection* conn, const TReply& r, const char* location = nullptr) {
  MHD_Response* res = MHD_create_response_from_buffer(r.Body.size(), const_cast<char*>(r.Body.data()),
                                                      MHD_RESPMEM_MUST_COPY);
  if (!res) return MHD_NO;
  if (!r.ContentType.empty()) MHD_add_response_header(res, "Content-Type", r.ContentType.c_str());
  if (location) MHD_add_response_header(res, "Location", location);
  MHD_add_response_header(res, "X-Content-Type-Options", "nosniff");
  MHD_add_response_header(res, "Referrer-Policy", "no-referrer");
  if (r.ContentType.rfind("text/html", 0) == 0) {
    // The page has its style inline and nothing else: no scripts, no outside loads.
    MHD_add_response_header(res, "Content-Security-Policy",
                            "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    MHD_add_response_header(res, "Cache-Control", "public, max-age=5");
    MHD_add_response_header(res, "Vary", "Accept-Language");  // the page speaks the reader's language
  } else if (r.ContentType == "application/json") {
    MHD_add_response_header(res, "Cache-Control", "public, max-age=5");
    MHD_add_response_header(res, "Access-Control-Allow-Origin", "*");
  } else {
    MHD_add_response_header(res, "Cache-Control", "no-store");
  }
  const MHD_Result queued = MHD_queue_response(c, unsigned(r.Status), res);
  MHD_destroy_response(res);
  if (queued == MHD_YES) conn->Status = r.Status;
  return queued;
}

bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return bool(in) || in.eof();
}

// Lets the process hold as many connections as its hard limit allows.
rlim_t RaiseOpenFileLimit() {
  rlimit lim{};
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return 1024;
  if (lim.rlim_cur < lim.rlim_max) {
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);
    getrlimit(RLIMIT_NOFILE, &lim);
  }
  return lim.rlim_cur;
}

// A listening socket on host:port (port 0: a free one); -1 with `error` set when it fails.
int Listen(const std::string& host, int port, bool& ipv6, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string where = host + ":" + std::to_string(port);
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    error = "cannot listen on " + where + ": no such address";
    return -1;
  }
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, kListenBacklog) != 0) {
      close(fd);
      fd = -1;
      continue;
    }
    ipv6 = a->ai_family == AF_INET6;
  }
  freeaddrinfo(found);
  if (fd < 0) error = "cannot listen on " + where;
  return fd;
}

int BoundPort(int fd) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return -1;
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
  return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
}

}  // namespace

struct THttpFrontend::TImpl {
  TScoreService& Service;
  THttpOptions Options;
  TConnectionDeadlines Deadlines{kDeadlineCheckMs};
  std::string Cert, Key;  // PEM text, kept while the server runs
  int ListenFd = -1;
  MHD_Daemon* Daemon = nullptr;
  mutable std::mutex StateMutex;
  std::condition_variable Stopped;
  bool Stopping = false;

  TImpl(TScoreService& service, THttpOptions options) : Service(service), Options(std::move(options)) {}

  static void OnConnection(void* cls, MHD_Connection* c, void** socketContext, MHD_ConnectionNotificationCode what) {
    auto* self = static_cast<TImpl*>(cls);
    if (what == MHD_CONNECTION_NOTIFY_STARTED) {
      // Without its record (no memory) a connection is refused at its first request.
      auto conn = std::make_unique<TConnection>();
      const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
      conn->Fd = info ? info->connect_fd : -1;
      conn->Started = std::chrono::steady_clock::now();
      conn->DeadlineMs = SteadyNowMs() + kRequestDeadlineMs;
      const int on = 1;
      setsockopt(conn->Fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      try {
        self->Deadlines.Add(conn.get());
        *socketContext = conn.release();
      } catch (...) {
      }
    } else if (auto* conn = static_cast<TConnection*>(*socketContext)) {
      self->Deadlines.Remove(conn);
      delete conn;
      *socketContext = nullptr;
    }
  }

  // Called once a request line is in: the target as sent (the handler sees it decoded).
  static void* OnRequestLine(void*, const char* uri, MHD_Connection* c) {
    if (TConnection* conn = ConnectionOf(c)) {
      try {
        conn->Target = uri ? uri : "";
      } catch (...) {
        conn->Target.clear();  // out of memory: answered as a request without a query
      }
      conn->BodyBytes = 0;
      conn->Status = 0;
      // A connection's first request counts from its accept (a slow start is the client's
      // time); a later one from its request line, not from the idle time before it.
      if (!conn->FirstRequest) conn->Started = std::chrono::steady_clock::now();
    }
    return nullptr;
  }

  static void OnCompleted(void* cls, MHD_Connection* c, void**, MHD_RequestTerminationCode) {
    auto* self = static_cast<TImpl*>(cls);
    TConnection* conn = ConnectionOf(c);
    if (!conn) return;
    if (conn->Status != 0 && self->Options.AccessLog) {
      try {
        using namespace std::chrono;
        const double ms = duration<double, std::milli>(steady_clock::now() - conn->Started).count();
        const int64_t nowMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        self->Options.AccessLog->Write(FormatAccessLine(nowMs, ClientAddress(c, self->Options.TrustProxy),
                                                        conn->Method, conn->Target, conn->Status, ms));
      } catch (...) {
        // A log line that cannot be made is lost, never the connection.
      }
    }
    conn->Status = 0;
    conn->FirstRequest = false;
    conn->DeadlineMs = SteadyNowMs() + kRequestDeadlineMs;
  }

  static MHD_Result OnRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                              const char*, size_t* uploadSize, void** requestContext) {
    auto* self = static_cast<TImpl*>(cls);
    TConnection* conn = ConnectionOf(c);
    if (!conn) return MHD_NO;
    try {
      return self->Handle(c, conn, url, method, uploadSize, requestContext);
    } catch (const std::exception& e) {
      std::cerr << "pdscores: request failed: " << e.what() << std::endl;
    } catch (...) {
      std::cerr << "pdscores: request failed" << std::endl;
    }
    // A failing store or a bug answers 500 with a fixed text; the detail goes to our log only.
    conn->DeadlineMs = 0;
    return Answer(c, conn, TReply{500, kTextType, "ERR|server error"});
  }

  MHD_Result Handle(MHD_Connection* c, TConnection* conn, const char* url, const char* method, size_t* uploadSize,
                    void** requestContext) {
    conn->Method = method;
    if (*requestContext == nullptr) {
      // The head is in. Refuse what is too big before reading a body.
      *requestContext = conn;
      const MHD_ConnectionInfo* head = MHD_get_connection_info(c, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
      if (head && head->header_size > kMaxHeaderBytes) return Refuse(c, conn, 431);
      const char* length = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
      if (length && std::strtoull(length, nullptr, 10) > kMaxBodyBytes) return Refuse(c, conn, 413);
      // Answered on the next call, once the request is in whole: an answer queued now would
      // end the connection.
      return MHD_YES;
    }
    if (*uploadSize != 0) {
      // A body (of a chunked request: its length was not known in advance) is counted and
      // dropped; past the limit the connection is closed.
      conn->BodyBytes += *uploadSize;
      *uploadSize = 0;
      return conn->BodyBytes > kMaxBodyBytes ? MHD_NO : MHD_YES;
    }
    conn->DeadlineMs = 0;  // the request is in: answering it is ours
    return Route(c, conn, url, method);
  }

  MHD_Result Refuse(MHD_Connection* c, TConnection* conn, int status) {
    conn->DeadlineMs = 0;
    return Answer(c, conn, ErrorReply(status));
  }

  MHD_Result Route(MHD_Connection* c, TConnection* conn, const std::string& path, const std::string& method) {
    if (method != "GET" && method != "HEAD") {
      // Methods the protocol has no use for find nothing; a token that is no method is a bad request.
      const bool known = method == "POST" || method == "PUT" || method == "DELETE" || method == "OPTIONS" ||
                         method == "PATCH";
      return Answer(c, conn, ErrorReply(known ? 404 : 400));
    }
    const size_t q = conn->Target.find('?');
    const std::string_view query =
        q == std::string::npos ? std::string_view() : std::string_view(conn->Target).substr(q + 1);
    if (path == "/cgi/version.pl") {
      const char* language = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Accept-Language");
      return Answer(c, conn, Service.HandleScript(query, ClientAddress(c, Options.TrustProxy), language ? language : ""));
    }
    if (path == "/api/scores") return Answer(c, conn, Service.HandleApiScores(query));
    if (path == "/healthz") return Answer(c, conn, Service.HandleHealth());
    if (path == "/") return Answer(c, conn, TReply{302, "", ""}, "/cgi/version.pl?prg=PlotDefender&show&type=0");
    return Answer(c, conn, ErrorReply(404));
  }
};

THttpFrontend::THttpFrontend(TScoreService& service, THttpOptions options)
    : impl_(std::make_unique<TImpl>(service, std::move(options))) {}

THttpFrontend::~THttpFrontend() { Stop(); }

int THttpFrontend::Bind(std::string& error) {
  TImpl& m = *impl_;
  const THttpOptions& o = m.Options;
  const bool tls = !o.CertFile.empty() || !o.KeyFile.empty();
  if (tls && (!ReadWhole(o.CertFile, m.Cert) || !ReadWhole(o.KeyFile, m.Key))) {
    error = "cannot use the TLS certificate and key files";
    return -1;
  }
  bool ipv6 = false;
  m.ListenFd = Listen(o.Host, o.Port, ipv6, error);
  if (m.ListenFd < 0) return -1;
  const int port = BoundPort(m.ListenFd);

  // Every connection holds a descriptor: keep a few for the database and the logs.
  const rlim_t files = RaiseOpenFileLimit();
  unsigned connections = unsigned(std::max(1, o.MaxConnections));
  if (files > 64 && connections > files - 64) connections = unsigned(files - 64);

  unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC;
  if (ipv6) flags |= MHD_USE_IPv6;
  if (tls) flags |= MHD_USE_TLS;
  std::vector<MHD_OptionItem> options = {
      {MHD_OPTION_LISTEN_SOCKET, m.ListenFd, nullptr},
      {MHD_OPTION_CONNECTION_LIMIT, intptr_t(connections), nullptr},
      {MHD_OPTION_CONNECTION_TIMEOUT, intptr_t(kIdleSeconds), nullptr},
      {MHD_OPTION_CONNECTION_MEMORY_LIMIT, intptr_t(kConnectionMemoryBytes), nullptr},
      {MHD_OPTION_NOTIFY_CONNECTION, intptr_t(&TImpl::OnConnection), &m},
      {MHD_OPTION_URI_LOG_CALLBACK, intptr_t(&TImpl::OnRequestLine), &m},
      {MHD_OPTION_NOTIFY_COMPLETED, intptr_t(&TImpl::OnCompleted), &m},
  };
  if (o.Threads > 1) options.push_back({MHD_OPTION_THREAD_POOL_SIZE, intptr_t(o.Threads), nullptr});
  if (o.MaxConnectionsPerClient > 0 && !o.TrustProxy)
    options.push_back({MHD_OPTION_PER_IP_CONNECTION_LIMIT, intptr_t(o.MaxConnectionsPerClient), nullptr});
  if (tls) {
    options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(m.Cert.c_str())});
    options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(m.Key.c_str())});
  }
  options.push_back({MHD_OPTION_END, 0, nullptr});

  m.Daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &TImpl::OnRequest, &m, MHD_OPTION_ARRAY, options.data(),
                              MHD_OPTION_END);
  if (!m.Daemon) {
    close(m.ListenFd);
    m.ListenFd = -1;
    error = tls ? "cannot use the TLS certificate and key files" : "cannot start serving on " + o.Host;
    return -1;
  }
  return port;
}

bool THttpFrontend::Run() {
  TImpl& m = *impl_;
  std::unique_lock lock(m.StateMutex);
  if (!m.Daemon) return false;
  m.Stopped.wait(lock, [&] { return m.Stopping; });
  return true;
}

bool THttpFrontend::IsRunning() const {
  std::lock_guard lock(impl_->StateMutex);
  return impl_->Daemon && !impl_->Stopping;
}

void THttpFrontend::Stop() {
  TImpl& m = *impl_;
  MHD_Daemon* daemon = nullptr;
  {
    std::lock_guard lock(m.StateMutex);
    if (m.Stopping) return;
    m.Stopping = true;
    daemon = m.Daemon;
  }
  if (daemon) {
    // Taken back from the server first, so that it is ours to close once the server is gone.
    const MHD_socket listening = MHD_quiesce_daemon(daemon);
    MHD_stop_daemon(daemon);
    if (listening != MHD_INVALID_SOCKET) close(listening);
  }
  m.Stopped.notify_all();
}

}  // namespace pd::scores
