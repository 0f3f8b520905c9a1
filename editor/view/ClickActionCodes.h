// The codes of the click actions (ClickAction while ClickMode is Action), by what each
// action does with the corners the user clicks. The subsystem named beside a code
// registers its handler in the ClickActionTable.
#pragma once

#include <cstdint>

namespace quobix::ClickCode {

using Code = std::int32_t;

inline constexpr Code None = 0;
inline constexpr Code AddSinglePolygon = 1;  // view: four corners, one new polygon
inline constexpr Code AddFloor = 2;          // modelling: the size dialog reads the corners
inline constexpr Code AddCurvature = 3;      // modelling
inline constexpr Code AddCuboid = 4;         // modelling
inline constexpr Code AddPyramid = 5;        // modelling
inline constexpr Code AddCylinder = 6;       // modelling
inline constexpr Code AddBall = 7;           // modelling
inline constexpr Code MapTexture = 8;        // surfaces: lays a texture over the selection
inline constexpr Code ConnectPolygons = 9;   // view
inline constexpr Code ConnectPoints = 10;    // view
inline constexpr Code LightPosition = 11;    // lights
inline constexpr Code LightDirection = 12;   // lights
inline constexpr Code GetLength = 13;        // view
inline constexpr Code GetCoordinates = 14;   // view
inline constexpr Code CollisionPoints = 15;  // export: the map's collision points
inline constexpr Code StartPoints = 16;      // export: player, MG and bot start points
inline constexpr Code MapArea = 17;          // export: the map's two corners, then saving
inline constexpr Code DrawFloor = 18;        // drawing: two corners, a floor plate at height 0
inline constexpr Code DrawWalls = 19;        // drawing: a chain of corners, a wall on each segment
inline constexpr Code DrawBox = 20;          // drawing: two corners, a box
inline constexpr Code DrawDoorway = 21;      // drawing: two points on a wall, an opening cut

}  // namespace quobix::ClickCode
