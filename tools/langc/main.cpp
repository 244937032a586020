// Compiles the language source (UTF-8, one "key = text" per line) into the binary
// language table the game loads. Usage: velmorant-langc SOURCE OUTPUT
#include <cstdio>
#include <iostream>

#include "core/stringbase.h"
#include "core/text.h"
#include "platform/file_reader.h"
#include "platform/paths.h"
#include "core/lang_source.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: velmorant-langc SOURCE OUTPUT\n";
        return 2;
    }
    // Read as the game reads every text file: an editor's mark and line ends of any kind are
    // taken, UTF-16 and a NUL byte are refused with where they stand.
    const sFileRead read = ReadTextFile(argv[1]);
    if (!read.Ok()) {
        std::cerr << WideToUtf8(read.Why(Utf8ToWide(argv[1]))) << "\n";
        return 1;
    }
    sLangSource source = ParseLangSource(read.bytes);
    // A source of no texts compiles into a table that leaves every text of the game empty.
    if (source.records.empty() && source.errors.empty())
        source.errors.push_back(" holds no \"key = text\" line");
    for (const std::string& e : source.errors)
        std::cerr << argv[1] << ":" << e << "\n";
    if (!source.errors.empty())
        return 1;
    if (!WriteWholeFile(argv[2], cStringBase::Encode(source.records))) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
