#pragma once
// Table requests at a fixed rate over many keep-alive connections, all driven by one epoll
// loop, so that hundreds of clients cost the measuring side no threads to schedule.
#include <string>
#include <vector>

struct TPacedResult {
  std::vector<double> LatencyMs;  // per answered (or given up) request, from when it was due
  std::vector<double> LateMs;  // how late this side sent each request after its due time and the previous answer
  int Failed = 0;  // requests on connections that broke, answered other than 200 or took over 5 s
};

// Connection c sends requests c, c + C, c + 2C, ... of `requests`, one due every C / rate
// seconds, the connections spread evenly over that period; a request is sent when due or, if
// its connection still waits for the previous answer, as soon as that answer is in (and its
// latency still counts from when it was due). Paths are taken in turn.
TPacedResult RunPacedLoad(int port, int connections, int requests, double rate, const std::vector<std::string>& paths);
