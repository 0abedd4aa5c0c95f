/*
 * Runs a Python mail server as a child process for the lifetime of one object and reads back the
 * mails it stored. The constructor makes a temporary folder and a certificate, starts the child
 * and blocks until it has printed its port, so a constructed object is ready for connections. Two
 * pipes link the processes: the child's output brings the port, and closing its input tells it to
 * end. Mails travel through numbered JSON files in the folder, which the destructor removes after
 * the child has gone. A separate helper supplies a port that refuses connections.
 */
#pragma once
// A real mail server on 127.0.0.1 for tests (tests/support/smtp_server.py, aiosmtpd): STARTTLS
// with a self-signed certificate made for the test, AUTH required, each accepted mail kept as
// JSON. Or, with `tls` false, a server that offers no STARTTLS.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lvtest {

class LocalSmtpServer {
  public:
    LocalSmtpServer(const std::string& user, const std::string& password, bool tls = true) {
        namespace fs = std::filesystem;
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/lv-smtp-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("no temporary folder");
        dir_ = tmpl;
        fs::create_directories(dir_ / "mail");
        cert_ = (dir_ / "cert.pem").string();
        const std::string key = (dir_ / "key.pem").string();
        // The address is also given as subjectAltName because clients check an IP address against
        // that entry.
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "
                                 "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                                 key + " -out " + cert_ + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            throw std::runtime_error("openssl could not make a certificate");

        // in carries data from the test to the child's standard input, out from the child's
        // standard output to the test.
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // If the child kept this write end, its own input would never reach end of file and it
            // would not notice the test closing the other copy.
            close(in[1]);
            close(out[0]);
            const std::string script = LV_TEST_SUPPORT "/smtp_server.py";
            const std::string mail = (dir_ / "mail").string();
            // The array only points into the strings, so script and mail have to live until execv.
            // The null pointer added last marks the end of the list.
            std::vector<const char*> args = {
                "/usr/bin/python3", script.c_str(),   "--user", user.c_str(),
                "--password",       password.c_str(), "--out",  mail.c_str(),
                "--cert",           cert_.c_str(),    "--key",  key.c_str()};
            if (!tls) args.push_back("--no-tls");
            args.push_back(nullptr);
            execv(args[0], const_cast<char* const*>(args.data()));
            // Reached only if execv fails. _exit leaves without running the exit handlers copied
            // from the test process.
            _exit(127);
        }
        close(in[0]);
        // Without this close the test would hold a write end itself, and the read below would
        // block forever if the child died before printing its port.
        close(out[1]);
        stdin_ = in[1];
        std::string line;
        char c;
        // The first line of output is the port number. If the child ends early the line stays
        // empty, the port becomes 0 and the constructor throws.
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        port_ = line.empty() ? 0 : std::atoi(line.c_str());
        if (port_ <= 0) throw std::runtime_error("the mail server did not start");
    }
    ~LocalSmtpServer() {
        close(stdin_); // the server ends when its input closes
        int status = 0;
        // Gives the child 50 times 20 ms, about a second, to end by itself. Once waitpid has
        // collected it, the next call returns -1 and not 0, so the kill is skipped.
        for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        // Comes after the child has ended, since the child keeps its mails and certificate files
        // there.
        std::filesystem::remove_all(dir_);
    }
    // Each object owns a process, a pipe end and a folder, and a copy would release them twice.
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    int port() const { return port_; }
    /// The certificate the server shows, to trust as the CA file.
    const std::string& certificate() const { return cert_; }

    /// Every mail received so far, in order.
    std::vector<nlohmann::json> mails() const {
        std::vector<nlohmann::json> out;
        // Files are numbered from 1 and the first missing number ends the list: with mail-1 and
        // mail-2 present, the search stops at 3 and returns two mails.
        for (int n = 1;; ++n) {
            std::ifstream in(dir_ / "mail" / ("mail-" + std::to_string(n) + ".json"));
            if (!in) return out;
            out.push_back(nlohmann::json::parse(in));
        }
    }

  private:
    std::filesystem::path dir_;
    std::string cert_;
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

/// A port on 127.0.0.1 where nothing listens: bound for a moment by the test, then let go.
inline int deadPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The socket is bound to learn a free port but listen is never called, so a connection to it
    // is refused as long as no other program takes the port.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    ::close(fd);
    if (!bound) throw std::runtime_error("no free port on 127.0.0.1");
    return ntohs(a.sin_port);
}

} // namespace lvtest
