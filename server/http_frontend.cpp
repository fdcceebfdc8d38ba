#include "http_frontend.h"

#include <httplib.h>

#include <chrono>
#include <iostream>

namespace pd::scores {
namespace {

constexpr size_t kMaxBodyBytes = 1024;  // every request of the protocol is a GET
constexpr time_t kReadTimeoutSeconds = 5, kWriteTimeoutSeconds = 5, kKeepAliveSeconds = 5;
constexpr size_t kKeepAliveRequests = 1000;

std::string ClientAddress(const httplib::Request& req, bool trustProxy) {
  if (trustProxy && req.has_header("X-Forwarded-For")) {
    const std::string v = req.get_header_value("X-Forwarded-For");
    const size_t comma = v.rfind(',');
    std::string last = comma == std::string::npos ? v : v.substr(comma + 1);
    const size_t first = last.find_first_not_of(' ');
    if (first != std::string::npos) return last.substr(first);
  }
  return req.remote_addr;
}

void Send(httplib::Response& res, const TReply& r) {
  res.status = r.Status;
  res.set_content(r.Body, r.ContentType.c_str());
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  if (r.ContentType.rfind("text/html", 0) == 0) {
    // The page has its style inline and nothing else: no scripts, no outside loads.
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    res.set_header("Cache-Control", "public, max-age=5");
  } else if (r.ContentType == "application/json") {
    res.set_header("Cache-Control", "public, max-age=5");
    res.set_header("Access-Control-Allow-Origin", "*");
  } else {
    res.set_header("Cache-Control", "no-store");
  }
}

std::string QueryOf(const httplib::Request& req) {
  const size_t q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

}  // namespace

THttpFrontend::THttpFrontend(TScoreService& service, THttpOptions options)
    : service_(service), options_(std::move(options)) {}

THttpFrontend::~THttpFrontend() = default;

int THttpFrontend::Bind(std::string& error) {
  if (!options_.CertFile.empty() || !options_.KeyFile.empty()) {
    auto tls = std::make_unique<httplib::SSLServer>(options_.CertFile.c_str(), options_.KeyFile.c_str());
    if (!tls->is_valid()) {
      error = "cannot use the TLS certificate and key files";
      return -1;
    }
    server_ = std::move(tls);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  httplib::Server& s = *server_;
  const int threads = std::max(1, options_.Threads);
  s.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
  s.set_payload_max_length(kMaxBodyBytes);
  s.set_read_timeout(kReadTimeoutSeconds, 0);
  s.set_write_timeout(kWriteTimeoutSeconds, 0);
  s.set_keep_alive_timeout(kKeepAliveSeconds);
  s.set_keep_alive_max_count(kKeepAliveRequests);
  s.set_tcp_nodelay(true);

  const bool trustProxy = options_.TrustProxy;
  s.Get("/cgi/version.pl", [this, trustProxy](const httplib::Request& req, httplib::Response& res) {
    Send(res, service_.HandleScript(QueryOf(req), ClientAddress(req, trustProxy)));
  });
  s.Get("/api/scores", [this](const httplib::Request& req, httplib::Response& res) {
    Send(res, service_.HandleApiScores(QueryOf(req)));
  });
  s.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
    Send(res, service_.HandleHealth());
  });
  s.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/cgi/version.pl?prg=PlotDefender&show&type=0");
  });
  // A failing store or a bug answers 500 with a fixed text; the detail goes to our log only.
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    try {
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      std::cerr << "pdscores: request failed: " << e.what() << std::endl;
    } catch (...) {
      std::cerr << "pdscores: request failed" << std::endl;
    }
    Send(res, TReply{500, "text/plain; charset=utf-8", "ERR|server error"});
  });
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content("ERR|" + std::to_string(res.status), "text/plain; charset=utf-8");
  });

  if (TAccessLog* log = options_.AccessLog) {
    // Each request runs on one worker from routing to the written answer: the worker keeps its
    // start. A request refused before routing (a malformed or oversized one) logs 0 ms.
    static thread_local std::chrono::steady_clock::time_point started;
    static thread_local bool timing = false;
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
      started = std::chrono::steady_clock::now();
      timing = true;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger([log, trustProxy](const httplib::Request& req, const httplib::Response& res) {
      using namespace std::chrono;
      const double ms = timing ? duration<double, std::milli>(steady_clock::now() - started).count() : 0.0;
      timing = false;
      const int64_t nowMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
      log->Write(FormatAccessLine(nowMs, ClientAddress(req, trustProxy), req.method, req.target, res.status, ms));
    });
  }

  const int port = options_.Port == 0 ? s.bind_to_any_port(options_.Host)
                                      : (s.bind_to_port(options_.Host, options_.Port) ? options_.Port : -1);
  if (port < 0) error = "cannot listen on " + options_.Host + ":" + std::to_string(options_.Port);
  return port;
}

bool THttpFrontend::Run() { return server_ && server_->listen_after_bind(); }

bool THttpFrontend::IsRunning() const { return server_ && server_->is_running(); }

void THttpFrontend::Stop() {
  if (server_) server_->stop();
}

}  // namespace pd::scores
