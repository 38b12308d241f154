// Prints the text on the Windows clipboard as UTF-8, byte for byte (no line ends changed), so
// that the smoke test sees exactly what a Windows program pasting it would get. Wine's bridge to
// the X11 clipboard turns CR LF into LF, which would hide a wrong line end.
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

int main()
{
    if (!OpenClipboard(nullptr))
        return 2;
    int status = 1;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *text = static_cast<const wchar_t *>(GlobalLock(data))) {
            const int size
                = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
            std::string utf8(size_t(size > 0 ? size : 1), '\0');
            WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
            _setmode(_fileno(stdout), _O_BINARY);
            fwrite(utf8.data(), 1, strlen(utf8.c_str()), stdout);
            GlobalUnlock(data);
            status = 0;
        }
    }
    CloseClipboard();
    return status;
}
