#pragma once
// Every enemy class of the game, for the places that handle them all (the pools, the room).
#include "objects/ArmorGoblin.hpp"
#include "objects/ArmorSkeleton.hpp"
#include "objects/BigGoblin.hpp"
#include "objects/NinjaSkeleton.hpp"
#include "objects/Skeleton.hpp"
#include "objects/Slime.hpp"
#include "objects/Bat.hpp"
#include "objects/Lizard.hpp"
#include "objects/Worgen.hpp"
#include "objects/SpiderBoss.hpp"
#include "objects/BlackKnight.hpp"
