#pragma once
// The four whole-format turns, named apart from their work (mFormatEffect) so that the effects'
// table, which the static tarnek-cli reads, needs nothing of the engine.
namespace mFormatEffect {

enum class Turn { FlipHorizontal, FlipVertical, RotateLeft, RotateRight };

}  // namespace mFormatEffect
