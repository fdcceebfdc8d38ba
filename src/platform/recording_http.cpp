/*
 * Gives HTTP clients that take their answers from a shared TRecordingHttp queue. Each request
 * records its address and takes the front answer under the web's lock, so clients on several
 * threads see answers in one order.
 */
#include "platform/recording_http.h"

namespace pd {

class TRecordingHttpClient : public THttpClient {
 public:
  explicit TRecordingHttpClient(TRecordingHttp& web) : Web(web) {}
  bool Get(const std::string& url, std::string& body, std::string& error) override {
    TRecordingHttp::TAnswer answer = Web.Next(url);
    body.clear();
    // A Refuse answer has a status: the body still comes back, error reads e.g. "HTTP 404", and
    // Ok, false there, is returned.
    if (answer.Status != 0) {
      body = std::move(answer.Body);
      error = "HTTP " + std::to_string(answer.Status);
    } else if (answer.Ok) {
      body = std::move(answer.Body);
    } else {
      error = std::move(answer.Body);
    }
    return answer.Ok;
  }
  void Cancel() override {}

 private:
  TRecordingHttp& Web;
};

TRecordingHttp::TAnswer TRecordingHttp::Next(const std::string& url) {
  std::lock_guard<std::mutex> lock(Lock);
  Asked.push_back(url);
  // The address is kept even when the queue is empty.
  if (Answers.empty()) return {false, "no answer"};
  TAnswer answer = std::move(Answers.front());
  Answers.pop_front();
  return answer;
}

// The client holds a reference, so this web must outlive every client it gives.
std::unique_ptr<THttpClient> TRecordingHttp::NewClient() { return std::make_unique<TRecordingHttpClient>(*this); }

}  // namespace pd
