// Pictures painted ahead on worker threads are the very pictures the art
// paints when asked, whoever gets to a picture first, and each is handed over
// once.
#include <gtest/gtest.h>

#include "app/picture_prefetch.h"

namespace {

void expectSamePicture(const std::optional<zarnok::art::Picture>& got, const std::string& name) {
    const std::optional<zarnok::art::Picture> want = zarnok::art::picture(name);
    ASSERT_TRUE(got.has_value()) << name;
    ASSERT_TRUE(want.has_value()) << name;
    EXPECT_EQ(got->width, want->width) << name;
    EXPECT_EQ(got->height, want->height) << name;
    EXPECT_EQ(got->border, want->border) << name;
    EXPECT_EQ(got->repeat, want->repeat) << name;
    EXPECT_TRUE(got->rgba == want->rgba) << name << ": other pixels";
}

/// Every picture but the large board (which only costs time here).
std::vector<std::string> smallPictures() {
    std::vector<std::string> names = zarnok::art::pictureNames();
    std::erase(names, std::string("board_top"));
    return names;
}

}  // namespace

TEST(PicturePrefetch, HandsOverWhatTheArtPaintsWhetherAheadOrOnTheSpot) {
    EXPECT_EQ(zarnok::art::pictureNames().front(), "board_top") << "the largest goes first";
    const std::vector<std::string> names = smallPictures();
    ASSERT_GT(names.size(), 20u);
    for (int workers : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        zarnok::PicturePrefetch prefetch(names, workers);
        // Asked in the opposite order: the last ones are still waiting, the first may be painted.
        for (auto it = names.rbegin(); it != names.rend(); ++it) expectSamePicture(prefetch.take(*it), *it);
        if (workers == 0) {
            EXPECT_EQ(prefetch.paintedAhead(), 0);
        }
        // Asked again, a picture is painted again rather than lost.
        expectSamePicture(prefetch.take(names.front()), names.front());
        EXPECT_FALSE(prefetch.take("no_such_picture").has_value());
    }
}

TEST(PicturePrefetch, LeavingWhileWorkersPaintWaitsForThemAndDropsTheRest) {
    for (int round = 0; round < 5; ++round) {
        zarnok::PicturePrefetch prefetch(smallPictures(), 3);
        if (round % 2) expectSamePicture(prefetch.take("crown"), "crown");
    }  // no hang, no crash, nothing leaks (the sanitizer build checks)
}
