#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace pd {

// A scripted web: the answers given in order (an answer with Ok false is a failure with
// Body as its reason) and every address asked for. Its clients may run on other threads.
class TRecordingHttp {
 public:
  struct TAnswer {
    bool Ok = true;
    std::string Body;
    int Status = 0;  // an HTTP error status: the request fails with "HTTP <status>" and this body
  };
  void Answer(bool ok, std::string body) {
    std::lock_guard<std::mutex> lock(Lock);
    Answers.push_back({ok, std::move(body)});
  }
  void Refuse(int status, std::string body) {
    std::lock_guard<std::mutex> lock(Lock);
    Answers.push_back({false, std::move(body), status});
  }
  std::vector<std::string> Urls() const {
    std::lock_guard<std::mutex> lock(Lock);
    return Asked;
  }
  // A client of this web; without a scripted answer a request fails.
  std::unique_ptr<THttpClient> NewClient();

 private:
  friend class TRecordingHttpClient;
  TAnswer Next(const std::string& url);
  mutable std::mutex Lock;
  std::deque<TAnswer> Answers;
  std::vector<std::string> Asked;
};

}  // namespace pd
