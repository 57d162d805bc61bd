#pragma once
// One run of the preference store on an arbitrary input, checked without a
// scene: a file of any bytes, or a sound store holding arbitrary rows, then
// arbitrary writes. Shared by the store fuzzer and the test suite.
//
// Input: the first byte picks the form of the rest.
//   0: the bytes of the store file itself;
//   1: rows put into a sound store past its checks: per row a key (a length
//      byte; with its top bit set, one of the game's keys), a type name, the
//      kind of value (integer, real, text, blob) and its bytes;
//   2: the same rows, then writes through the store (set, delete, delete
//      all, batches), each a byte for the kind, one for the key, and a value.
#include <string>
#include <string_view>

namespace fuzz {

/// Empty when the store held: a damaged file was set aside exactly as found
/// and a fresh store started; a file the store took opens again the same
/// (never set aside later); a file it could not write was left as it was;
/// what was read is what the file holds, as the store's rules read it; what
/// was written comes back; and the stored-game check never fails to decide.
/// Otherwise the first fault found.
std::string storeCheck(std::string_view input);

}  // namespace fuzz
