// pdscores serving HTTPS directly from a certificate and key file.
#include "child_process.h"
#include "service_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace pd::scores::test {
namespace {

namespace fs = std::filesystem;

// A self-signed certificate for 127.0.0.1 and its key, made by the openssl command.
bool MakeCertificate(const std::string& cert, const std::string& key) {
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                           " -out " + cert + " >/dev/null 2>&1";
  return std::system(make.c_str()) == 0;
}

TEST(Tls, TheProtocolRunsOverHttpsWithTheGivenCertificate) {
  const fs::path dir = fs::temp_directory_path() / ("pdscores-tls-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  if (!MakeCertificate(cert, key)) GTEST_SKIP() << "no openssl command";

  auto store = OpenStore("sqlite:" + (dir / "scores.db").string());
  TServiceConfig config;
  TScoreService service(*store, config, [] { return int64_t(1'800'000'000); }, [] { return int64_t(0); }, nullptr);
  THttpOptions http;
  http.Port = 0;
  http.CertFile = cert;
  http.KeyFile = key;
  THttpFrontend frontend(service, http);
  std::string error;
  const int port = frontend.Bind(error);
  ASSERT_GT(port, 0) << error;
  std::thread runner([&] { frontend.Run(); });
  for (int i = 0; i < 500 && !frontend.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));

  httplib::SSLClient client("127.0.0.1", port);
  client.set_ca_cert_path(cert.c_str());
  client.enable_server_certificate_verification(true);
  auto v = client.Get("/cgi/version.pl?version&prg=PlotDefender");
  ASSERT_TRUE(v) << int(v.error());
  TScorePayload p = GoodPayload(0, "Secure", 321);
  p.Nonce = EchoValue(v->body);
  auto s = client.Get(("/cgi/version.pl?hs&prg=PlotDefender&inf=" + EncodeText(BuildPayloadText(p))).c_str());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->body, "OK");
  EXPECT_EQ(store->All().size(), 1u);
  // Plain HTTP on the TLS port gets no answer of the protocol.
  TGameClient plain(port);
  EXPECT_NE(plain.Get("/cgi/version.pl?version&prg=PlotDefender").first, 200);

  frontend.Stop();
  runner.join();

  // A key that does not exist: the service says so instead of serving without TLS.
  THttpOptions broken = http;
  broken.KeyFile = (dir / "missing.pem").string();
  THttpFrontend refused(service, broken);
  EXPECT_EQ(refused.Bind(error), -1);
  EXPECT_EQ(error, "cannot use the TLS certificate and key files");
  fs::remove_all(dir);
}

// Under systemd the certificate and key arrive as credentials (LoadCredential=): the real
// program serves HTTPS from $CREDENTIALS_DIRECTORY when no option names the files, and refuses
// to start with only one of the two.
TEST(Tls, TheCertificateAndKeyComeFromSystemdsCredentials) {
  const fs::path dir = fs::temp_directory_path() / ("pdscores-credentials-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "credentials");
  const std::string cert = (dir / "credentials" / "pdscores.tls-cert").string(),
                    key = (dir / "credentials" / "pdscores.tls-key").string();
  if (!MakeCertificate(cert, key)) GTEST_SKIP() << "no openssl command";
  setenv("CREDENTIALS_DIRECTORY", (dir / "credentials").c_str(), 1);
  {
    TRealService service;
    ASSERT_TRUE(service.Start(dir)) << ReadFile(dir / "pdscores.log");
    EXPECT_NE(ReadFile(dir / "pdscores.out").find("listening on https://"), std::string::npos);
    httplib::SSLClient client("127.0.0.1", service.Port);
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    auto v = client.Get("/cgi/version.pl?version&prg=PlotDefender");
    ASSERT_TRUE(v) << int(v.error());
    EXPECT_EQ(v->body.rfind("OK|", 0), 0u) << v->body;
    EXPECT_EQ(service.Stop(), 0);
  }
  fs::remove(key);
  const int rc = RunToFile({PDSCORES_BIN, "--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir / "s.db").string()},
                           dir / "alone.out", 30, dir / "alone.err");
  unsetenv("CREDENTIALS_DIRECTORY");
  EXPECT_EQ(rc, 2);
  EXPECT_NE(ReadFile(dir / "alone.err").find("the credentials pdscores.tls-cert and pdscores.tls-key go together"),
            std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pd::scores::test
