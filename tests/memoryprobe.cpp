// Loaded with LD_PRELOAD, this answers one question from a test about the running program: how
// much anonymous memory (Linux's count, in KiB) it has, and how much it would still have once
// the allocator handed back all the freed memory it holds (malloc_trim). The question comes
// when the test writes to the FIFO named by AMINOQUIZ_MEMORY_PROBE; the answer, two numbers,
// goes to the file named by AMINOQUIZ_MEMORY_ANSWER. The probe's own thread allocates nothing,
// so that it takes no arena of the allocator's.
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

namespace {

char g_question[4096];
char g_answer[4096];
char g_rollup[8192];

long anonymousKiB()
{
    const int fd = open("/proc/self/smaps_rollup", O_RDONLY);
    if (fd < 0)
        return -1;
    const ssize_t n = read(fd, g_rollup, sizeof g_rollup - 1);
    close(fd);
    if (n <= 0)
        return -1;
    g_rollup[n] = '\0';
    const char *line = std::strstr(g_rollup, "\nAnonymous:");
    return line ? std::strtol(line + std::strlen("\nAnonymous:"), nullptr, 10) : -1;
}

void put(char *&at, long value)
{
    char digits[24];
    int n = 0;
    if (value < 0) {
        *at++ = '-';
        value = -value;
    }
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        *at++ = digits[--n];
}

void *answer(void *)
{
    char byte;
    const int question = open(g_question, O_RDONLY);
    if (question < 0 || read(question, &byte, 1) != 1)
        return nullptr;
    const long before = anonymousKiB();
    malloc_trim(0);
    const long after = anonymousKiB();
    const int out = open(g_answer, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        return nullptr;
    char text[64];
    char *at = text;
    put(at, before);
    *at++ = ' ';
    put(at, after);
    *at++ = '\n';
    const ssize_t length = at - text;
    if (write(out, text, size_t(length)) != length)
        return nullptr;
    close(out);
    return nullptr;
}

__attribute__((constructor)) void startProbe()
{
    const char *question = std::getenv("AMINOQUIZ_MEMORY_PROBE");
    const char *answerFile = std::getenv("AMINOQUIZ_MEMORY_ANSWER");
    if (!question || !answerFile || std::strlen(question) >= sizeof g_question
        || std::strlen(answerFile) >= sizeof g_answer)
        return;
    std::strcpy(g_question, question);
    std::strcpy(g_answer, answerFile);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, answer, nullptr) == 0)
        pthread_detach(thread);
}

} // namespace
