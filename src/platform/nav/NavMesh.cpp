/*
 * Turns triangles into a tiled navigation mesh and answers queries on it. Build checks the
 * settings, sorts the triangles into the tiles they touch, runs Recast's stages on each tile and
 * hands the finished data blocks to one Detour mesh. The queries share one query object and a
 * filter that admits only polygons flagged walkable. FindPath snaps its two loose points to
 * polygons through Nearest, while MoveAlongSurface starts from a location that already has its
 * polygon.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace stuntway {
namespace {

// The split of bits in NavMesh::Build counts on this too: 22 bits for tile and polygon leave 10 of
// the 32 for Detour's salt, the fewest it accepts.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "surface locations keep 32-bit polygon references");

// Polygons of the walkable area carry this flag; the query filter asks for it.
constexpr unsigned short kWalkableFlag = 1;
// Caps the polygons of a way as well as its corners; a longer way is cut off at its far end.
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxQueryNodes = 8192;
// How close the end of a way must come to the destination to count as reaching it.
constexpr float kArrivalTolerance = 0.5f;

// Recast's working data of one tile, freed whatever way the build leaves.
struct TileWork {
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~TileWork() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

// One tile's finished Detour block. It has no destructor and copies share the pointer, so the
// block must be either freed once with dtFree or handed over to the mesh.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// Ordered by x, then z, so the map below hands out tiles in the same order for the same geometry.
// Either index can be negative.
struct TileKey {
    int x;
    int z;
    friend auto operator<=>(const TileKey&, const TileKey&) = default;
};

// Keeps what all tiles have in common: the bounds, the agent's size in cells and the triangles in
// Recast's form. TrianglesByTile chooses the tiles, then Build runs once for each. It holds
// references to the geometry and the settings, so both must outlive it.
class TileBuilder {
public:
    TileBuilder(const NavGeometry& geometry, const NavBuildSettings& s) : geometry_(geometry), s_(s) {
        low_ = geometry.BoundsMin();
        high_ = geometry.BoundsMax();
        tileSide_ = static_cast<float>(s.tileCells) * s.cellSize;
        // Height and radius round up and climb rounds down, which errs on the strict side. With
        // cells 0.2 high, an agent 1.5 tall needs ceil(7.5) = 8 free cells, and a climb of 0.5
        // allows floor(2.5) = 2.
        walkableHeight_ = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        walkableClimb_ = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
        walkableRadius_ = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        // Margin in cells voxelised around each tile: the radius that erosion eats away plus three
        // more. Without it, the edge of a tile would look like the edge of the world, and erosion
        // would leave gaps between neighbours.
        border_ = walkableRadius_ + 3;
        vertices_.reserve(geometry.vertices.size() * 3);
        // Recast reads plain float triples and signed indices, so both lists are converted once
        // here, not for each tile.
        for (const glm::vec3& v : geometry.vertices) vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
        indices_.assign(geometry.indices.begin(), geometry.indices.end());
    }

    glm::vec3 Origin() const { return low_; }
    float TileSide() const { return tileSide_; }

    // Every tile whose area (with its border) a triangle's footprint touches, with those triangles.
    std::map<TileKey, std::vector<int>> TrianglesByTile() const {
        std::map<TileKey, std::vector<int>> tiles;
        const float reach = static_cast<float>(border_) * s_.cellSize;
        const int count = static_cast<int>(geometry_.TriangleCount());
        for (int t = 0; t < count; ++t) {
            glm::vec3 lo(std::numeric_limits<float>::max());
            glm::vec3 hi(std::numeric_limits<float>::lowest());
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& v = geometry_.vertices[geometry_.indices[static_cast<std::size_t>(t * 3 + k)]];
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            // With tiles 10 wide, an origin of 0 and a reach of 1, a triangle from x 9.5 to 12
            // spans floor(0.85) = 0 to floor(1.3) = 1 and is listed under both tiles. One starting
            // at x 0.5 also lands in tile -1, which sees it only in its border.
            const int x0 = TileIndex(lo.x - reach, low_.x);
            const int x1 = TileIndex(hi.x + reach, low_.x);
            const int z0 = TileIndex(lo.z - reach, low_.z);
            const int z1 = TileIndex(hi.z + reach, low_.z);
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) tiles[{x, z}].push_back(t);
            }
        }
        return tiles;
    }

    // Nothing when the tile holds no walkable polygon (or Recast fails on it: `failure` says so).
    std::optional<TileData> Build(TileKey key, const std::vector<int>& triangles, std::string& failure) {
        rcConfig cfg{};
        cfg.cs = s_.cellSize;
        cfg.ch = s_.cellHeight;
        cfg.walkableSlopeAngle = s_.maxSlope;
        cfg.walkableHeight = walkableHeight_;
        cfg.walkableClimb = walkableClimb_;
        cfg.walkableRadius = walkableRadius_;
        cfg.maxEdgeLen = static_cast<int>(s_.maxEdgeLength / s_.cellSize);
        cfg.maxSimplificationError = s_.maxEdgeError;
        // The settings give the side of a square in cells, while Recast compares areas: a side of
        // 8 becomes 64 cells.
        cfg.minRegionArea = static_cast<int>(s_.minRegionSide * s_.minRegionSide);
        cfg.mergeRegionArea = static_cast<int>(s_.mergeRegionSide * s_.mergeRegionSide);
        cfg.maxVertsPerPoly = 6;
        cfg.tileSize = s_.tileCells;
        cfg.borderSize = border_;
        // Border on both sides: 64 cells with a border of 5 make a grid of 74.
        cfg.width = cfg.tileSize + cfg.borderSize * 2;
        cfg.height = cfg.width;
        // These two settings count in cells, but the detail stage expects world units.
        cfg.detailSampleDist = s_.detailSampleDistance * s_.cellSize;
        cfg.detailSampleMaxError = s_.detailMaxError * s_.cellHeight;
        const float reach = static_cast<float>(cfg.borderSize) * cfg.cs;
        // Grows the tile by its border: key 2 with side 10, origin 0 and reach 1 covers 19 to 31.
        // The vertical range is the same for all tiles, and the agent's height on top gives even
        // flat ground a box with volume.
        cfg.bmin[0] = low_.x + static_cast<float>(key.x) * tileSide_ - reach;
        cfg.bmin[1] = low_.y;
        cfg.bmin[2] = low_.z + static_cast<float>(key.z) * tileSide_ - reach;
        cfg.bmax[0] = low_.x + static_cast<float>(key.x + 1) * tileSide_ + reach;
        cfg.bmax[1] = high_.y + s_.agentHeight;
        cfg.bmax[2] = low_.z + static_cast<float>(key.z + 1) * tileSide_ + reach;

        rcContext context(false);
        TileWork work;
        if (!Voxelise(context, cfg, triangles, work)) return Fail(failure, "voxelising", key);
        // The order matters: the first filter makes low obstacles walkable again if they can be
        // climbed, the next two take walkability away at ledges and under low ceilings. Run last,
        // the first could bring back spans the others had ruled out.
        rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *work.heightfield);
        rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *work.heightfield);
        rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *work.heightfield);
        // Erosion pulls the surface back from walls and edges by the agent's radius, so queries
        // can treat the agent as a point. It must come before the distance field, from which the
        // regions are grown.
        if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *work.heightfield,
                                       *work.compact) ||
            !rcErodeWalkableArea(&context, cfg.walkableRadius, *work.compact) ||
            !rcBuildDistanceField(&context, *work.compact) ||
            !rcBuildRegions(&context, *work.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return Fail(failure, "finding regions", key);
        if (!rcBuildContours(&context, *work.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *work.contours) ||
            !rcBuildPolyMesh(&context, *work.contours, cfg.maxVertsPerPoly, *work.polygons) ||
            !rcBuildPolyMeshDetail(&context, *work.polygons, *work.compact, cfg.detailSampleDist,
                                   cfg.detailSampleMaxError, *work.detail))
            return Fail(failure, "making polygons", key);
        // An empty tile is not a failure: `failure` stays untouched and the caller just skips the
        // tile.
        if (work.polygons->npolys == 0) return std::nullopt;
        return Pack(key, work);
    }

private:
    // Uses floor because a bare cast rounds towards zero: -0.05 must give tile -1, not 0.
    int TileIndex(float coordinate, float origin) const {
        return static_cast<int>(std::floor((coordinate - origin) / tileSide_));
    }

    // Passes the full vertex list and only the tile's own triangles, so the indices stay valid
    // without renumbering.
    bool Voxelise(rcContext& context, const rcConfig& cfg, const std::vector<int>& triangles, TileWork& work) {
        if (!rcCreateHeightfield(&context, *work.heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                 cfg.ch))
            return false;
        std::vector<int> tileIndices;
        tileIndices.reserve(triangles.size() * 3);
        for (int t : triangles) {
            for (int k = 0; k < 3; ++k) tileIndices.push_back(indices_[static_cast<std::size_t>(t * 3 + k)]);
        }
        // Zero means not walkable. Marking raises only triangles that face up and are flat enough;
        // the rest are still rasterised, so walls and steep slopes act as obstacles.
        std::vector<unsigned char> areas(triangles.size(), 0);
        const int vertexCount = static_cast<int>(geometry_.vertices.size());
        const int triangleCount = static_cast<int>(triangles.size());
        rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, vertices_.data(), vertexCount,
                                tileIndices.data(), triangleCount, areas.data());
        return rcRasterizeTriangles(&context, vertices_.data(), vertexCount, tileIndices.data(), areas.data(),
                                    triangleCount, *work.heightfield, cfg.walkableClimb);
    }

    std::optional<TileData> Pack(TileKey key, TileWork& work) {
        rcPolyMesh& pm = *work.polygons;
        // Recast leaves the flags to its caller, and the query filter turns away any polygon whose
        // flag stays 0.
        for (int i = 0; i < pm.npolys; ++i) {
            pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        }
        dtNavMeshCreateParams params{};
        params.verts = pm.verts;
        params.vertCount = pm.nverts;
        params.polys = pm.polys;
        params.polyAreas = pm.areas;
        params.polyFlags = pm.flags;
        params.polyCount = pm.npolys;
        params.nvp = pm.nvp;
        params.detailMeshes = work.detail->meshes;
        params.detailVerts = work.detail->verts;
        params.detailVertsCount = work.detail->nverts;
        params.detailTris = work.detail->tris;
        params.detailTriCount = work.detail->ntris;
        // Detour takes the agent's size in world units, not in the cell counts given to Recast.
        params.walkableHeight = s_.agentHeight;
        params.walkableRadius = s_.agentRadius;
        params.walkableClimb = s_.agentClimb;
        // Detour's tile grid is flat, so its y is the world's z.
        params.tileX = key.x;
        params.tileY = key.z;
        params.tileLayer = 0;
        // The contour stage has already taken the border off these bounds, so they match the
        // tile's square in the grid; those of the config would be too wide by the border.
        rcVcopy(params.bmin, pm.bmin);
        rcVcopy(params.bmax, pm.bmax);
        params.cs = s_.cellSize;
        params.ch = s_.cellHeight;
        params.buildBvTree = true;
        TileData tile;
        if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) return std::nullopt;
        tile.polygons = pm.npolys;
        return tile;
    }

    // Keeps only the first message. The remaining tiles are still tried, but one message is enough
    // for NavMesh::Build to give up the whole surface.
    static std::optional<TileData> Fail(std::string& failure, const char* stage, TileKey key) {
        if (failure.empty())
            failure = std::string("Recast failed ") + stage + " tile " + std::to_string(key.x) + "," +
                      std::to_string(key.z);
        return std::nullopt;
    }

    const NavGeometry& geometry_;
    const NavBuildSettings& s_;
    glm::vec3 low_{0.0f};
    glm::vec3 high_{0.0f};
    float tileSide_ = 1.0f;
    // The agent's measures and the border in whole cells, rounded in the constructor.
    int walkableHeight_ = 0;
    int walkableClimb_ = 0;
    int walkableRadius_ = 0;
    int border_ = 0;
    std::vector<float> vertices_;
    std::vector<int> indices_;
};

// Smallest power of two not below `v`: 5 gives 8, while 0 and 1 give 1.
unsigned int NextPowerOfTwo(unsigned int v) {
    unsigned int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Bits needed to number `v` things, rounded up: 8 gives 3 and 1 gives 0.
unsigned int Log2(unsigned int v) {
    unsigned int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

const char* NavBuildSettings::Problem() const {
    // The tests are negated so that NaN, which fails every comparison, is refused as well;
    // `cellSize <= 0` would let it pass.
    if (!(cellSize > 0.0f) || !(cellHeight > 0.0f)) return "cell size and height must be above 0";
    if (tileCells < 8 || tileCells > 1024) return "a tile must be 8 to 1024 cells across";
    if (!(agentHeight >= cellHeight * 3.0f)) return "the agent must be at least three cells tall";
    if (!(agentRadius >= 0.0f) || !(agentClimb >= 0.0f)) return "radius and climb must not be negative";
    if (!(maxSlope >= 0.0f && maxSlope < 90.0f)) return "the slope must be 0 to 90 degrees";
    return nullptr;
}

float NavPath::Length() const {
    float length = 0.0f;
    // Starts at the second corner, so a way of one corner or none has length 0.
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        NavBuildReport* report) {
    NavBuildReport local;
    NavBuildReport& out = report ? *report : local;
    // Clears what an earlier build left in the caller's report; the problem text must start empty
    // because text found after the tile loop means failure.
    out = {};
    if (const char* problem = settings.Problem()) {
        out.problem = std::string("unusable surface settings: ") + problem;
        return nullptr;
    }
    if (geometry.Empty()) {
        out.problem = "no geometry to build a walkable surface from";
        return nullptr;
    }
    TileBuilder builder(geometry, settings);
    std::vector<std::pair<TileKey, TileData>> built;
    for (const auto& [key, triangles] : builder.TrianglesByTile()) {
        if (auto tile = builder.Build(key, triangles, out.problem)) built.emplace_back(key, *tile);
    }
    // The blocks in `built` belong to this function until addTile takes them, so each return
    // before that point has to call this.
    auto freeAll = [&built] {
        for (auto& [key, tile] : built) dtFree(tile.data);
    };
    if (!out.problem.empty() || built.empty()) {
        freeAll();
        if (out.problem.empty()) out.problem = "the geometry has no walkable floor";
        return nullptr;
    }

    // From here on the destructor releases the mesh and the query on every way out.
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = settings;
    nav->mesh_ = dtAllocNavMesh();
    nav->query_ = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    const glm::vec3 origin = builder.Origin();
    rcVcopy(params.orig, &origin.x);
    params.tileWidth = builder.TileSide();
    params.tileHeight = builder.TileSide();
    // Polygon references hold a tile index and a polygon index in 22 bits together.
    const unsigned int tileBits = std::min(Log2(NextPowerOfTwo(static_cast<unsigned int>(built.size()))), 14u);
    // Five tiles round up to 8: 3 bits for tiles leave 19, or 524288 polygons per tile. A single
    // tile needs 0 bits and leaves all 22. Beyond 16384 tiles the cap of 14 bits is exceeded, and
    // the check below refuses the build.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    if (built.size() > static_cast<std::size_t>(params.maxTiles) ||
        dtStatusFailed(nav->mesh_->init(&params))) {
        freeAll();
        out.problem = "the walkable surface has more tiles than a surface can hold";
        return nullptr;
    }
    for (auto& [key, tile] : built) {
        // With DT_TILE_FREE_DATA the mesh owns the block once it accepts it. A refused block is
        // still ours, so it is freed here and left out of the counts.
        if (dtStatusFailed(nav->mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile.data);
            continue;
        }
        ++nav->tiles_;
        nav->polygons_ += tile.polygons;
    }
    // freeAll must not run on this path: the accepted blocks now belong to the mesh, which frees
    // them when `nav` goes.
    if (dtStatusFailed(nav->query_->init(nav->mesh_, kMaxQueryNodes))) {
        out.problem = "Detour could not set up its queries";
        return nullptr;
    }
    nav->filter_ = std::make_unique<dtQueryFilter>();
    nav->filter_->setIncludeFlags(kWalkableFlag);
    out.tilesBuilt = nav->tiles_;
    out.polygons = nav->polygons_;
    return nav;
}

NavMesh::~NavMesh() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::optional<NavLocation> NavMesh::Nearest(glm::vec3 point, glm::vec3 halfExtents) const {
    dtPolyRef polygon = 0;
    float nearest[3];
    // Detour reports success even when the search box holds no polygon, hence the second test for
    // 0.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &polygon, nearest)) ||
        polygon == 0)
        return std::nullopt;
    return NavLocation{polygon, ToVec(nearest)};
}

// Works in two stages: findPath gives a corridor of touching polygons, then findStraightPath pulls
// a line taut through it and yields the corners. Only a missing start gives no result; other
// failures give a way of one corner, the start, with `complete` false.
std::optional<NavPath> NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
    const auto start = Nearest(from);
    const auto end = Nearest(to);
    if (!start) return std::nullopt;
    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int count = 0;
    NavPath path;
    if (!end) {
        // No surface near the destination: the way leads nowhere but where the car stands.
        path.corners = {start->position};
        return path;
    }
    const dtStatus status = query_->findPath(start->polygon, end->polygon, &start->position.x, &end->position.x,
                                             filter_.get(), polygons.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) {
        path.corners = {start->position};
        return path;
    }
    glm::vec3 goal = end->position;
    // findPath also succeeds when the end is out of reach; its corridor then stops at the polygon
    // it found closest, so the last polygon tells the cases apart.
    const bool reachedPolygon = polygons[static_cast<std::size_t>(count - 1)] == end->polygon;
    if (!reachedPolygon) {
        float closest[3];
        query_->closestPointOnPoly(polygons[static_cast<std::size_t>(count - 1)], &end->position.x, closest,
                                   nullptr);
        goal = ToVec(closest);
    }
    std::vector<float> corners(static_cast<std::size_t>(kMaxPathPolygons) * 3);
    int cornerCount = 0;
    query_->findStraightPath(&start->position.x, &goal.x, polygons.data(), count, corners.data(), nullptr,
                             nullptr, &cornerCount, kMaxPathPolygons);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVec(&corners[static_cast<std::size_t>(i * 3)]));
    if (path.corners.empty()) path.corners = {start->position};
    // Measured from the point asked for, since Nearest may have moved the end sideways. Height is
    // left out because Nearest searches further up and down.
    const glm::vec2 apart{path.corners.back().x - to.x, path.corners.back().z - to.z};
    // The radius is added because erosion keeps the surface that far from walls, so a destination
    // beside a wall can still count. With a radius of 1 the limit is 1.5: ending 1.4 away counts,
    // 1.6 does not.
    path.complete = reachedPolygon && !dtStatusDetail(status, DT_PARTIAL_RESULT) &&
                    glm::length(apart) <= kArrivalTolerance + settings_.agentRadius;
    return path;
}

// Returns `from` unchanged when it has no polygon or Detour cannot move it.
NavLocation NavMesh::MoveAlongSurface(const NavLocation& from, glm::vec3 target) const {
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float result[3];
    if (from.polygon == 0 ||
        dtStatusFailed(query_->moveAlongSurface(from.polygon, &from.position.x, &target.x, filter_.get(), result,
                                                visited, &visitedCount, kMaxVisited)) ||
        visitedCount == 0)
        return from;
    // The last polygon visited is taken as the new one, so the result can be passed back in as the
    // next `from`.
    NavLocation moved{visited[visitedCount - 1], ToVec(result)};
    float height = moved.position.y;
    // Detour does not fit the moved point to the ground, so the height is read separately; if that
    // fails, the height from the move stays.
    if (dtStatusSucceed(query_->getPolyHeight(moved.polygon, result, &height))) moved.position.y = height;
    return moved;
}

}  // namespace stuntway
