// SPDX-License-Identifier: GPL-3.0-or-later
// constellation-voix for Windows: says in French, through Windows' own speech (SAPI), the lines
// that the pupils' program writes to its standard input, one text a line. Of the lines that
// wait, only the latest is said, in place of what is still being said; an empty line says
// nothing, which drops the texts that wait before it. With no French voice it says why in one
// line on standard error and ends; it ends too when its input does.
#include <windows.h>

// SAPI's class and interface numbers, defined here rather than linked.
#include <initguid.h>

#include <sapi.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {
// Where Windows lists its voices; 40C is French's language number.
constexpr wchar_t kVoices[] = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
constexpr wchar_t kFrench[] = L"Language=40C";

[[noreturn]] void giveUp(const char* why) {
    std::fprintf(stderr, "constellation : pas de voix : %s\n", why);
    std::fflush(stderr);
    ExitProcess(1);
}

// The voice with its French token set; a voice of another language would misread the numbers.
ISpVoice* frenchVoice() {
    ISpObjectTokenCategory* category = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                IID_ISpObjectTokenCategory, reinterpret_cast<void**>(&category))) ||
        FAILED(category->SetId(kVoices, FALSE)))
        giveUp("la parole de Windows ne démarre pas");
    IEnumSpObjectTokens* tokens = nullptr;
    ISpObjectToken* french = nullptr;
    const bool found = SUCCEEDED(category->EnumTokens(kFrench, nullptr, &tokens)) &&
                       tokens->Next(1, &french, nullptr) == S_OK;
    if (tokens)
        tokens->Release();
    category->Release();
    if (!found)
        giveUp("aucune voix française (voix de Windows « Français »)");
    ISpVoice* voice = nullptr;
    const bool made = SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                                 reinterpret_cast<void**>(&voice))) &&
                      SUCCEEDED(voice->SetVoice(french));
    french->Release();
    if (!made)
        giveUp("la voix française ne démarre pas");
    return voice;
}

std::wstring wide(std::string_view utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           text.data(), static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}
} // namespace

int main() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        giveUp("la parole de Windows ne démarre pas");
    ISpVoice* voice = frenchVoice();
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string pending;
    char bytes[4096];
    DWORD count = 0;
    // Each read takes all that waits in the pipe, so only its last whole line is said.
    while (ReadFile(input, bytes, sizeof bytes, &count, nullptr) && count > 0) {
        pending.append(bytes, count);
        const size_t end = pending.rfind('\n');
        if (end == std::string::npos)
            continue;
        const size_t start = end == 0 ? 0 : pending.rfind('\n', end - 1) + 1;
        const std::wstring text = wide(std::string_view(pending).substr(start, end - start));
        pending.erase(0, end + 1);
        // The purge alone when the text is empty: what waited is dropped, nothing said.
        const DWORD flags = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML;
        if (FAILED(voice->Speak(text.empty() ? nullptr : text.c_str(), flags, nullptr)))
            giveUp("la voix française ne parle pas");
    }
    voice->Release();
    CoUninitialize();
    return 0;
}
