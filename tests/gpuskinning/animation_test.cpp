// Baked data: frame counts in single precision, the sparse expansion and its checks, the cached
// inverses against GLM, event order.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/epsilon.hpp>
#include <glm/matrix.hpp>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "skin_fixture.hpp"

namespace zt::gpuskinning {
namespace {

using testing::Pose;

::testing::AssertionResult Near(const glm::mat4& a, const glm::mat4& b) {
  // Compares column by column and stops at the first difference, so the message names the lowest
  // failing column. A NaN on either side is never within the epsilon and counts as a difference.
  for (int c = 0; c < 4; ++c)
    if (!glm::all(glm::epsilonEqual(a[c], b[c], 1e-5f)))
      return ::testing::AssertionFailure() << "column " << c << " differs";
  return ::testing::AssertionSuccess();
}

TEST(ClipFrames, CountIsTheTruncatedSingleProductOfLengthAndRate) {
  // The product has to be rounded to single precision before it is truncated. 2.3f is slightly
  // below 2.3, so a wider product gives 68.9999986 and truncates to 68, while the float product
  // rounds to 69. 0.7f, 1.3f and 0.9f sit on the same edge. 1e30f and NAN have no int value, and
  // converting them would be undefined, so they must count as 0 frames.
  const struct {
    float length;
    int fps;
    int frames;
  } cases[] = {{1.0f, 30, 30}, {0.99f, 30, 29}, {2.3f, 30, 69}, {0.7f, 30, 21}, {1.3f, 30, 39},
               {0.9f, 30, 27}, {0.02f, 30, 0},  {0.0f, 30, 0},  {1e30f, 30, 0}, {NAN, 30, 0}};
  for (const auto& c : cases) {
    GpuSkinClip clip;
    clip.length = c.length;
    clip.fps = c.fps;
    EXPECT_EQ(clip.FrameCount(), c.frames) << c.length;
  }
}

// Builds four bones, so valid indices run from 0 to 3, and one clip whose frames 0, 1 and 2 are
// full, empty and sparse. The caller's arrays go unchecked into frame 2, which lets a test pass a
// bad pair.
GpuSkinAnimation SparseAnimation(std::vector<int> indices, std::vector<glm::mat4> matrices) {
  GpuSkinAnimation anim;
  anim.bones.resize(4);
  GpuSkinClip clip;
  clip.name = "walk";
  GpuSkinFrame full;
  full.matrices = {Pose(9)};
  GpuSkinFrame neither;
  GpuSkinFrame sparse;
  sparse.smallMatricesIndex = std::move(indices);
  sparse.smallMatrices = std::move(matrices);
  clip.frames = {full, neither, sparse};
  anim.clips.push_back(std::move(clip));
  return anim;
}

TEST(SparseFrames, ExpandToOneMatrixPerBoneWithZerosForUnlistedBones) {
  GpuSkinAnimation anim = SparseAnimation({0, 3}, {Pose(1), Pose(2)});
  ExpandSparseFrames(anim);
  const auto& frames = anim.clips[0].frames;
  // Bones 1 and 2 are not listed and get all-zero matrices, not identities.
  EXPECT_EQ(frames[2].matrices, (std::vector<glm::mat4>{Pose(1), glm::mat4(0.0f), glm::mat4(0.0f), Pose(2)}));
  EXPECT_EQ(frames[0].matrices, std::vector<glm::mat4>{Pose(9)});  // full frames stay
  EXPECT_TRUE(frames[1].matrices.empty());                         // as do frames with neither form

  ExpandSparseFrames(anim);  // a second run finds nothing to do
  EXPECT_EQ(frames[2].matrices.size(), 4u);
}

TEST(SparseFrames, AnIndexOutsideTheBonesOrUnequalArraysFailNamingClipAndFrame) {
  // With four bones, index 4 is one past the end and -1 is below it. The last two cases have valid
  // indices but two for one matrix, then one for two matrices.
  const struct {
    std::vector<int> indices;
    int matrices;
  } cases[] = {{{0, 4}, 2}, {{-1}, 1}, {{0, 3}, 1}, {{0}, 2}};
  for (const auto& c : cases) {
    GpuSkinAnimation anim =
        SparseAnimation(c.indices, std::vector<glm::mat4>(static_cast<std::size_t>(c.matrices), Pose(1)));
    try {
      CheckSparseFrames(anim);
      // Reached only when the check did not throw, so a silent acceptance fails the test.
      ADD_FAILURE() << "accepted " << c.indices.size() << " indices";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("clip \"walk\" frame 2"), std::string::npos) << e.what();
    }
    // Expansion refuses the same data by itself, so a caller that skipped the check still gets the
    // exception.
    EXPECT_THROW(ExpandSparseFrames(anim), std::invalid_argument);
    EXPECT_TRUE(anim.clips[0].frames[2].matrices.empty());  // the failing frame is left alone
  }
}

TEST(CachedInverses, BindposeInverseAgainstGlmWorkedOutOnce) {
  GpuSkinBone bone;
  // Translation, rotation and a scale of 2 together, so an inverse that merely transposes the
  // rotation would not pass.
  bone.bindpose =
      glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), glm::radians(30.0f), {0, 1, 0}),
                 glm::vec3(2.0f));
  EXPECT_TRUE(Near(bone.BindposeInv(), glm::inverse(bone.bindpose)));
  EXPECT_TRUE(bone.bindposeInvInit);
  // Held by value: a reference could follow the cached matrix and make the comparison below prove
  // nothing.
  const glm::mat4 first = bone.BindposeInv();
  bone.bindpose = glm::mat4(1.0f);
  EXPECT_EQ(bone.BindposeInv(), first);  // cached

  // A zero matrix has determinant 0, and dividing by it would fill the inverse with NaN. The
  // expected answer is the zero matrix.
  GpuSkinBone flat;
  flat.bindpose = glm::mat4(0.0f);
  EXPECT_EQ(flat.BindposeInv(), glm::mat4(0.0f));  // not NaN
}

// The cache holds one matrix per frame and is not keyed by index, so the first successful request
// decides what later ones get.
TEST(CachedInverses, RootMotionInverseKeepsItsFirstIndex) {
  GpuSkinFrame frame;
  frame.matrices = {Pose(1), Pose(2), glm::mat4(0.0f)};
  auto inverse = frame.RootMotionInv(1);
  ASSERT_TRUE(inverse);
  EXPECT_TRUE(Near(*inverse, glm::inverse(Pose(2))));
  EXPECT_EQ(*frame.RootMotionInv(0), *inverse);  // another index gets the kept matrix

  GpuSkinFrame unlisted;  // a sparse frame's zero matrix for a root bone it does not list
  unlisted.matrices = {glm::mat4(0.0f)};
  auto zero = unlisted.RootMotionInv(0);
  ASSERT_TRUE(zero);
  EXPECT_EQ(*zero, glm::mat4(0.0f));
  EXPECT_FALSE(std::isnan((*zero)[0][0]));

  GpuSkinFrame none;  // a frame with neither form has no root matrix
  EXPECT_FALSE(none.RootMotionInv(0));
  // A request that finds no matrix must not mark the cache as filled.
  EXPECT_FALSE(none.rootMotionInvInit);
}

// -1 means "sorts first", so an ascending sort with this comparison puts frame 3 ahead of frame 1.
TEST(AnimEvents, CompareDescendingByFrame) {
  const GpuSkinAnimEvent early{1, 5, "a"}, late{3, 6, "b"};
  EXPECT_EQ(late.CompareTo(early), -1);
  EXPECT_EQ(early.CompareTo(late), 1);
  EXPECT_EQ(early.CompareTo(early), 0);
}

}  // namespace
}  // namespace zt::gpuskinning
