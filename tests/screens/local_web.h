#pragma once
// Servers on a free loopback port for the HTTP client's tests: a score service that decodes
// what it is sent, and one that takes connections and never answers.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "screens/text_encoder.h"

namespace pd::test {

class TLocalScoreServer {
 public:
  // The version reply; the fifth field is the value a submission must echo.
  std::string VersionReply = "OK|1.0|PlotDefender|600|abc123|";

  TLocalScoreServer() {
    Server.Get("/cgi/version.pl", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard<std::mutex> lock(Lock);
      Queries.push_back(request.target);
      if (request.has_param("version")) {
        response.set_content(VersionReply, "text/plain");
      } else if (request.has_param("hs")) {
        Payloads.push_back(DecodeText(request.get_param_value("inf")));
        response.set_content("OK", "text/plain");
      } else {
        response.status = 400;
      }
    });
    Port = Server.bind_to_any_port("127.0.0.1");
    Runner = std::thread([this] { Server.listen_after_bind(); });
  }
  ~TLocalScoreServer() {
    Server.stop();
    Runner.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(Port); }
  std::vector<std::string> DecodedPayloads() {
    std::lock_guard<std::mutex> lock(Lock);
    return Payloads;
  }
  std::vector<std::string> Targets() {
    std::lock_guard<std::mutex> lock(Lock);
    return Queries;
  }

 private:
  httplib::Server Server;
  int Port = -1;
  std::thread Runner;
  std::mutex Lock;
  std::vector<std::string> Queries, Payloads;
};

// A port that accepts connections (the kernel's backlog does) and never says a word.
class TSilentServer {
 public:
  TSilentServer() {
    Socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(Socket, reinterpret_cast<sockaddr*>(&address), size);
    ::listen(Socket, 8);
    ::getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &size);
    Port = ntohs(address.sin_port);
  }
  ~TSilentServer() { ::close(Socket); }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(Port); }

 private:
  int Socket = -1;
  int Port = 0;
};

}  // namespace pd::test
