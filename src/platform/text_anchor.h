#pragma once
/// Where text sits in its box (UI text) or against its origin (3D text).

namespace zk {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

}  // namespace zk
