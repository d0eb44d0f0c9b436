#pragma once
// How a walkable surface is voxelised and cut into tiles, in world units. The defaults suit a
// car on a road ten metres wide: rails and kerbs higher than the climb block it, and it keeps
// its radius away from them.
namespace stuntway {

struct NavBuildSettings {
    float cellSize = 0.3f;     ///< metres across a voxel column
    float cellHeight = 0.2f;   ///< metres up a voxel
    int tileCells = 64;        ///< voxels along a tile's side
    float agentHeight = 2.0f;  ///< clearance the agent needs above the floor
    float agentRadius = 1.2f;  ///< how far the surface keeps from walls and edges
    float agentClimb = 0.4f;   ///< steps up to this high are walkable
    float maxSlope = 35.0f;    ///< degrees
    float minRegionSide = 4.0f;    ///< voxels: smaller islands are dropped
    float mergeRegionSide = 20.0f;  ///< voxels: smaller regions are merged into neighbours
    float maxEdgeLength = 12.0f;    ///< metres of polygon edge along a border
    float maxEdgeError = 1.3f;      ///< voxels a border may stray from the voxel outline
    float detailSampleDistance = 6.0f;  ///< cells between height samples of the detail mesh
    float detailMaxError = 1.0f;        ///< cell heights the detail mesh may stray from the voxels

    /// Empty when the values make a build possible, else what is wrong.
    const char* Problem() const;
};

}  // namespace stuntway
