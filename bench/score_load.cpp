// pdscores_load: a bounded load run against a pdscores on this machine. A fixed number of
// requests over a few keep-alive connections, then it stops and prints requests per second
// with the median, 90th- and 99th-percentile latency.
//
//   pdscores_load --port P --mode table|submit [--requests N] [--connections C] [--rate R]
//
// Without --rate every connection sends its next request as soon as the last is answered.
// With --rate (table only) the connections together send R requests a second on a fixed
// schedule, from one event loop (paced_load.h), and a latency counts from when its request was
// due: an answer that keeps a client waiting counts against that client's later requests too.
//
// "submit" runs the game's round trip (version query, then the score with its nonce) and
// counts each round trip once; the latency is that of the whole round trip.
#include "paced_load.h"
#include "score_payload.h"
#include "screens/online_score.h"
#include "screens/text_encoder.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

// The q-quantile of sorted values.
double Percentile(const std::vector<double>& sorted, double q) {
  return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))];
}

int main(int argc, char** argv) {
  int port = 0, requests = 20000, connections = 8;
  double rate = 0;
  std::string mode = "table";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--port")) port = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--mode")) mode = argv[i + 1];
    else if (!std::strcmp(argv[i], "--requests")) requests = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--connections")) connections = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--rate")) rate = std::atof(argv[i + 1]);
  }
  if (port <= 0 || requests <= 0 || connections <= 0 || rate < 0 || (mode != "table" && mode != "submit") ||
      (rate > 0 && mode != "table")) {
    std::fprintf(stderr, "usage: pdscores_load --port P --mode table|submit [--requests N] [--connections C] [--rate R]\n");
    return 2;
  }
  if (rate > 0) {
    std::vector<std::string> paths;
    for (int d = 0; d < 3; ++d) paths.push_back("/cgi/version.pl?prg=PlotDefender&show&type=" + std::to_string(d));
    const auto t0 = Clock::now();
    TPacedResult r = RunPacedLoad(port, connections, requests, rate, paths);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::sort(r.LatencyMs.begin(), r.LatencyMs.end());
    std::sort(r.LateMs.begin(), r.LateMs.end());
    std::printf("table paced at %.0f/s: %d requests over %d connections in %.2f s, p50 %.2f ms, p90 %.2f ms, "
                "p99 %.2f ms, %d failed (this client sent late by p99 %.2f ms)\n",
                rate, requests, connections, seconds, Percentile(r.LatencyMs, 0.5), Percentile(r.LatencyMs, 0.9),
                Percentile(r.LatencyMs, 0.99), r.Failed, Percentile(r.LateMs, 0.99));
    return r.Failed == 0 ? 0 : 1;
  }
  std::atomic<int> next{0}, failed{0};
  std::vector<std::vector<double>> latencies(static_cast<size_t>(connections));
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int c = 0; c < connections; ++c) {
    workers.emplace_back([&, c] {
      httplib::Client http("127.0.0.1", port);  // loopback only
      http.set_keep_alive(true);
      http.set_read_timeout(10, 0);
      for (int n; (n = next.fetch_add(1)) < requests;) {
        const auto t0 = Clock::now();
        bool ok = false;
        if (mode == "table") {
          auto r = http.Get(("/cgi/version.pl?prg=PlotDefender&show&type=" + std::to_string(n % 3)).c_str());
          ok = r && r->status == 200;
        } else {
          auto v = http.Get("/cgi/version.pl?version&prg=PlotDefender");
          if (v && v->status == 200) {
            pd::scores::TScorePayload p;
            p.Difficulty = n % 3;
            p.Name = "Load" + std::to_string(n);
            p.Score = n;
            p.Key = 'Q';
            p.Nonce = pd::EchoValue(v->body);
            p.Country = "Bench";
            auto s = http.Get(("/cgi/version.pl?hs&prg=PlotDefender&inf=" +
                               pd::EncodeText(pd::scores::BuildPayloadText(p))).c_str());
            ok = s && s->status == 200 && s->body == "OK";
          }
        }
        if (!ok) ++failed;
        latencies[size_t(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
    });
  }
  for (auto& w : workers) w.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  std::printf("%s: %d requests over %d connections in %.2f s: %.0f/s, p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, %d failed\n",
              mode.c_str(), requests, connections, seconds, double(requests) / seconds, Percentile(all, 0.5),
              Percentile(all, 0.9), Percentile(all, 0.99),
              failed.load());
  return failed.load() == 0 ? 0 : 1;
}
