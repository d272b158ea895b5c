#pragma once
// Readers of what the online services answer. Plain functions over the
// answer's text, so that every byte a server may send can be tried on them
// (tests/fuzz): none of them throws, reads past the text or accepts more
// than it should.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glz {

// The quests service's pot of a day: {"p1": "<user>", "p2": "<pot>"}.
struct QuestAnswer {
  std::string user;  // "p1"
  std::string pot;   // "p2"
};
// Nullopt, with `error` saying why, when the text is no JSON object or a
// member that is there is not a string. A missing member reads as empty (the
// portal paths then have an empty segment, which the portal refuses).
// Ids are used in addresses, so a member that is not 1 to 15 digits is
// refused too.
std::optional<QuestAnswer> readQuestAnswer(std::string_view text, std::string& error);

// A counter as the portal writes it: optional surrounding white space around
// a 32-bit decimal integer. Nullopt for anything else (empty, words, a
// number out of range).
std::optional<int32_t> readCounter(std::string_view text);

// The news version: the text as a 32-bit decimal integer, 0 when it does not
// read as one (a version that is no number still counts as a valid 0).
int32_t readNewsVersion(std::string_view text);

// The portal's answer to an upload: true only for a JSON object whose
// "status" is "OK" (a 200 with anything else is no publication).
bool uploadAccepted(std::string_view text);

// Ids the portal hands out: 1 to 15 decimal digits.
bool isPortalId(std::string_view id);

}  // namespace glz
