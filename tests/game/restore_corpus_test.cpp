// The fuzzer's corpus and a few hand-made stored games, replayed through the
// same restore check on every run: no crash, no broken board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "restore_check.h"

TEST(RestoreCorpus, EveryCorpusInputRestoresWholeOrStartsANewGame) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZK_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(fuzz::restoreAndCheck(text.str()), "") << entry.path();
        ++n;
    }
    EXPECT_GE(n, 4);
}

TEST(RestoreCorpus, OddValuesNeverBreakTheBoard) {
    const char* inputs[] = {
        "",                                                   // an empty store value everywhere
        "\n\n\n\nBlue\nBlue",                                 // empty records
        ";;;\n;;;\n;;;\n;;;\nBlue\nBlue",                     // empty records between separators
        "1,27,22;0,0,00;0,0,00;0,0,00\nnone\nnone\nnone\nBlue\nBlue\nGreen",  // an opponent without pawns
        "1,27,22;0,0,00;0,0,00;0,0,00\nnone\nnone\nnone\nBlue\nBlue\ncolor\ncolor\ncolor",  // nobody to play
        "9,9,99;9,9,99;9,9,99;9,9,99\nnone\nnone\nnone\nBlue\nBlue",
        "1,4294967296,22;0,0,00;0,0,00;0,0,00\nnone\nnone\nnone\nBlue\nBlue",
        "2,0,90;0,0,00;0,0,00;0,0,00\nnone\nnone\nnone\nBlue\nBlue",
        "1,27,22,5;0,0,00,1;0,0,00;0,0,00\nnone\nnone\nnone\nBlue\nBlue",  // extra fields
        // A game with friends whose people do not fit its board.
        "1,27,22;0,0,00;0,0,00;0,0,00\nnone\nnone\nnone\nBlue\nBlue\ncolor\ncolor\ncolor\neasy\nBlue",
        "1,27,22;0,0,00;0,0,00;0,0,00\nnone\nnone\nnone\nBlue\nBlue\ncolor\ncolor\ncolor\neasy\nRed",
        "1,27,22;0,0,00;0,0,00;0,0,00\n0,0,00;0,0,00;0,0,00;0,0,00\nnone\nnone\nGreen\nBlue\nGreen\ncolor\ncolor\neasy\n"
        "Green,Green",
        "1,27,22;0,0,00;0,0,00;0,0,00\n0,0,00;0,0,00;0,0,00;0,0,00\nnone\nnone\nGreen\nBlue\ncolor\ncolor\ncolor\neasy\n,",
    };
    for (const char* in : inputs) EXPECT_EQ(fuzz::restoreAndCheck(in), "") << in;
}
