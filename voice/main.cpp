// SPDX-License-Identifier: GPL-3.0-or-later
// constellation-voix: says in French the lines that the pupils' program writes to its standard
// input, one text a line. Of the lines that wait, only the latest is said, in place of what is
// still being said; an empty line says nothing, which drops the texts that wait before it. With no
// voice it says why in one line on standard error and ends; it ends too when its input does.
//
// It talks to speech-dispatcher through the server's own client library: asking for French, it
// lists no voices, and its first text reaches the server in about 15 ms here, where Qt
// TextToSpeech took 1.5 s listing the server's 26,000 voices first.
#include <libspeechd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
// A speech server started for the occasion answers in a few seconds; one that does not answer
// by then never will, and each later call would wait as long.
constexpr unsigned kEngineSeconds = 20;
constexpr unsigned kSaySeconds = 5;

const char kNoAnswer[] = "constellation : pas de voix : le serveur de parole ne répond pas\n";

void noAnswer(int) {
    // Only what is safe in a signal handler.
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, kNoAnswer, sizeof kNoAnswer - 1);
    ::_exit(1);
}

[[noreturn]] void giveUp(const std::string& why) {
    std::fprintf(stderr, "constellation : pas de voix : %s\n", why.c_str());
    std::fflush(stderr);
    // No clean-up: a broken server may hang in it.
    ::_exit(1);
}

// The library's reasons end with a line end, and some hold several lines.
std::string oneLine(const char* text) {
    std::string line = text != nullptr ? text : "";
    for (char& c : line) {
        if (c == '\n')
            c = ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

SPDConnection* connectFrench() {
    char* error = nullptr;
    ::alarm(kEngineSeconds);
    // The server's address from SPEECHD_ADDRESS, else the user's own; started when missing.
    SPDConnection* connection =
        spd_open2("constellation", "voix", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (connection == nullptr)
        giveUp("la parole ne démarre pas (" + oneLine(error) + ")");
    std::free(error);
    if (spd_set_language(connection, "fr") != 0)
        giveUp("aucune voix française (paquet speech-dispatcher-espeak-ng)");
    ::alarm(0);
    return connection;
}

void say(SPDConnection* connection, const std::string& text) {
    ::alarm(kSaySeconds);
    // A text cuts short the text still being said, and is cut short by the next.
    if (spd_say(connection, SPD_TEXT, text.c_str()) < 0)
        giveUp("le serveur de parole refuse le texte");
    ::alarm(0);
}
} // namespace

int main() {
    std::signal(SIGALRM, noAnswer);
    // Its reader gone, a write to the server would end the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    SPDConnection* connection = connectFrench();
    std::string pending;
    char bytes[4096];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (count <= 0)
            break;
        pending.append(bytes, std::size_t(count));
        const std::size_t end = pending.rfind('\n');
        if (end == std::string::npos)
            continue;
        const std::size_t previous = end == 0 ? std::string::npos : pending.rfind('\n', end - 1);
        const std::size_t start = previous == std::string::npos ? 0 : previous + 1;
        const std::string text = pending.substr(start, end - start);
        pending.erase(0, end + 1);
        if (!text.empty())
            say(connection, text);
    }
    spd_close(connection);
    return 0;
}
