"""The numbers that turn a level's content into its limit, goal counts and star scores.

Everything a playtest may want to re-tune lives here: the rough model of what an average
player achieves per move, how much slack each difficulty grade gets, the star fractions,
and STAR_OVERRIDES for thresholds measured by a playtest bot.
"""
import math

# --- game rules (mirror the game's designer-set numbers) -----------------------------------
POINTS_PER_PIECE = 10
POINTS_PER_LAYER = 100  # block layer, cage, crate, bramble
MOVES_RANGE = (15, 40)
SECONDS_RANGE = (60, 120)

# --- what an average player does -----------------------------------------------------------
# Pieces destroyed per move on a full 9x9 board, cascades included, by colour count.
PIECES_PER_MOVE = {4: 6.5, 5: 5.0, 6: 4.2}
# Smaller boards cascade less: pieces per move scale with (cells / 81) ** BOARD_EXPONENT.
BOARD_EXPONENT = 0.3
# Seconds an average player spends per move in a time level, animations included; the
# +5 s pieces that time levels drop stretch the clock by TIME_BONUS_FACTOR.
SECONDS_PER_MOVE = 4.0
TIME_BONUS_FACTOR = 1.15
# Moves to clear a board's block layers: BLOCK_BASE_MOVES + hits x BLOCK_MOVES_PER_HIT,
# times the colour factor (more colours, fewer matches where you want them).
BLOCK_BASE_MOVES = 5.0
BLOCK_MOVES_PER_HIT = 0.36
COLOUR_EFFORT = {4: 0.85, 5: 1.0, 6: 1.2}
# Pieces of one wanted colour per move when playing for it; two wanted colours share
# the player's attention, so together they come at TWO_COLOUR_SHARE times twice the rate.
COLLECT_FOCUS = 1.35
TWO_COLOUR_SHARE = 0.8
# Moves to bring ingredients down: INGREDIENT_BASE_MOVES + count x rows x this.
INGREDIENT_BASE_MOVES = 5.0
INGREDIENT_MOVES_PER_ROW = 0.40
# A move left at the end turns into a striped piece: it clears a line and sets off a
# little cascade.  Time levels always fire TIME_LEFTOVER_PIECES striped pieces.
LEFTOVER_CASCADE = 1.4
TIME_LEFTOVER_PIECES = 8

# --- difficulty ------------------------------------------------------------------------------
# Grade d (0 = gentlest) sets the slack: the limit is the average player's need x slack.
def slack(d):
    return max(1.08, 1.75 - 0.05 * d)


# --- stars ---------------------------------------------------------------------------------
# Score goal: fractions of the average player's expected score E over the whole limit.
SCORE_STARS = (0.62, 1.0, 1.4)
# Other goals, with N = the moves an average player needs, P = points per move,
# R = points of the layers the goal requires, X = points of other obstacles on the board
# and L = points of one leftover move:
#   star1 = a1 P N + b1 R                    (meeting the goal nearly always gives it)
#   star2 = a2 P N + R + c2 X + d2 L (limit - N)
#   star3 = a3 P N + R + X + d3 L (limit - N)
GOAL_STARS = {"a1": 0.45, "b1": 0.75, "a2": 0.9, "c2": 0.5, "d2": 0.5, "a3": 1.2, "d3": 1.0}
STAR_ROUNDING = 50

# --- what the lookahead playtest bot should win ---------------------------------------------
# The bot tries every swap to the end of its cascade, which tracks how often players pass a
# level far better than the greedy bot does. Each stretch of ten follows the curriculum's
# saw-tooth: comfortable levels, a gentle climb, the ninth clearly harder, the tenth a breather.
# The rates drift down by TARGET_DRIFT per stretch, so the last stretch is a little harder
# throughout than the second.
TARGET_WIN_BY_POSITION = (0.90, 0.88, 0.86, 0.84, 0.86, 0.82, 0.80, 0.82, 0.56, 0.90)
TARGET_DRIFT = 0.003


def target_win(level):
    """The share of lookahead-bot runs that should win `level` (1-based)."""
    stretch, position = divmod(level - 1, 10)
    return round(TARGET_WIN_BY_POSITION[position] - TARGET_DRIFT * stretch, 3)


# A goal level is won when the goal is met and star1 is reached. The bot's final scores
# include the leftover moves fired at the end, so the score at the moment the goal is met
# is lower: star1 of a goal level is this share of the bot's 10th-percentile final score,
# which nearly every run that meets the goal has, and the limit decides the level.
GOAL_STAR1_SHARE = 0.5

# Thresholds measured by playtests, by level number: {level: (star1, star2, star3)}.
# They win over the model above, so a re-run of the generator keeps calibrated levels.
STAR_OVERRIDES = {
    11: (1050, 2300, 2550),
    12: (1350, 3100, 3750),
    13: (1350, 3200, 3700),
    14: (1900, 2450, 3000),
    15: (1750, 3750, 3900),
    16: (1800, 4050, 4350),
    17: (1800, 4050, 4500),
    18: (2600, 5700, 6150),
    19: (2300, 5150, 5550),
    20: (2850, 6100, 6550),
    21: (3750, 4500, 5000),
    22: (2400, 3000, 3400),
    23: (1400, 3200, 3500),
    24: (2350, 5100, 5500),
    25: (2750, 3500, 4350),
    26: (2050, 4600, 5050),
    27: (3350, 7050, 7550),
    28: (2100, 2400, 2650),
    29: (3100, 6600, 6950),
    30: (1400, 3050, 3300),
    31: (500, 1200, 1500),
    32: (700, 1900, 2550),
    33: (650, 1650, 2250),
    34: (1700, 3700, 3950),
    35: (700, 1850, 2300),
    36: (600, 1850, 2650),
    37: (1000, 2600, 3150),
    38: (1300, 1450, 1650),
    39: (850, 2100, 2550),
    40: (800, 1950, 2400),
    41: (800, 2200, 2550),
    42: (550, 1400, 1650),
    43: (350, 900, 1100),
    44: (500, 1300, 1650),
    45: (600, 1600, 1900),
    46: (350, 900, 1100),
    47: (1650, 3600, 3900),
    48: (1100, 3050, 3700),
    49: (300, 850, 1100),
    50: (550, 1400, 1650),
    51: (2550, 3250, 3650),
    52: (1700, 3800, 4150),
    53: (2350, 2800, 3250),
    54: (650, 1500, 1700),
    55: (1600, 3750, 4150),
    56: (1050, 2750, 3250),
    57: (2750, 6150, 6700),
    58: (1900, 2250, 2450),
    59: (1600, 3600, 3950),
    60: (1500, 3550, 4100),
    61: (5500, 7300, 8950),
    62: (5550, 7350, 9200),
    63: (6950, 9500, 11200),
    64: (3050, 6550, 6950),
    65: (3900, 5150, 6100),
    66: (1550, 3450, 3800),
    67: (1100, 2850, 3350),
    68: (3950, 5300, 6600),
    69: (3100, 7100, 8400),
    70: (4000, 6250, 7800),
    71: (1550, 3350, 3600),
    72: (2050, 4650, 5150),
    73: (2200, 4600, 4800),
    74: (550, 1550, 1800),
    75: (2400, 5150, 5450),
    76: (3400, 7250, 7700),
    77: (850, 2200, 2750),
    78: (3100, 6500, 6800),
    79: (2600, 5600, 6000),
    80: (4500, 9500, 10050),
    81: (3550, 4500, 5200),
    82: (2050, 4650, 5200),
    83: (1550, 2100, 2550),
    84: (400, 1050, 1300),
    85: (1800, 3800, 4050),
    86: (1250, 1550, 1850),
    87: (2100, 4800, 5250),
    88: (1200, 3000, 3800),
    89: (2300, 5000, 5400),
    90: (550, 1400, 1700),
    91: (3500, 4500, 5300),
    92: (2250, 5250, 6000),
    93: (550, 1400, 1800),
    94: (1800, 2150, 2550),
    95: (2550, 5450, 5750),
    96: (800, 2150, 2900),
    97: (5600, 7550, 9500),
    98: (3700, 8200, 8850),
    99: (650, 1700, 2350),
    100: (3050, 6650, 7050),
    101: (2750, 6050, 6700),
    102: (650, 1900, 2250),
    103: (1000, 2500, 3000),
    104: (3450, 7250, 7550),
    105: (2050, 2450, 2750),
    106: (2200, 4800, 5150),
    107: (400, 1050, 1200),
    108: (1100, 2800, 3350),
    109: (1450, 3150, 3300),
    110: (3850, 5350, 6900),
    111: (1300, 2850, 3250),
    112: (500, 1250, 1500),
    113: (800, 2250, 2800),
    114: (1650, 3650, 4000),
    115: (550, 1500, 1800),
    116: (3150, 6850, 7550),
    117: (3600, 4850, 5950),
    118: (1000, 2450, 2900),
    119: (1950, 4350, 4700),
    120: (800, 2000, 2350),
    121: (3050, 6400, 6750),
    122: (700, 1650, 1900),
    123: (1250, 3300, 3950),
    124: (2000, 4450, 4950),
    125: (2750, 3250, 3800),
    126: (2100, 4650, 5400),
    127: (600, 1550, 1900),
    128: (2250, 4850, 5100),
    129: (1100, 2700, 3350),
    130: (2350, 2600, 2900),
    131: (2700, 6050, 6750),
    132: (700, 1800, 2100),
    133: (850, 2100, 2650),
    134: (2600, 5500, 5750),
    135: (4000, 5350, 6600),
    136: (2050, 4800, 5400),
    137: (450, 1050, 1300),
    138: (1050, 2400, 3000),
    139: (1750, 3700, 3900),
    140: (700, 1600, 1850),
    141: (2750, 5950, 6400),
    142: (2300, 2600, 2950),
    143: (550, 1350, 1750),
    144: (750, 2050, 2550),
    145: (1900, 4500, 5250),
    146: (1500, 3550, 4800),
    147: (3650, 7650, 8050),
    148: (2700, 3100, 3450),
    149: (2450, 5250, 5750),
    150: (600, 1500, 1850),
    151: (3300, 7200, 7800),
    152: (700, 2000, 2400),
    153: (800, 2200, 2650),
    154: (2200, 4750, 5100),
    155: (2800, 3900, 4850),
    156: (3400, 7200, 7750),
    157: (600, 1600, 1950),
    158: (1050, 2550, 3150),
    159: (2000, 4400, 4650),
    160: (400, 900, 1100),
    161: (2800, 6050, 6450),
    162: (500, 1300, 1650),
    163: (1100, 2800, 3250),
    164: (1800, 4000, 4250),
    165: (1600, 1900, 2400),
    166: (3800, 8350, 9300),
    167: (850, 2150, 2550),
    168: (1200, 3000, 3600),
    169: (1900, 4350, 5350),
    170: (2950, 3400, 3800),
    171: (3550, 7550, 8050),
    172: (650, 1650, 1950),
    173: (1100, 3000, 3650),
    174: (3900, 8250, 8650),
    175: (2400, 3050, 3650),
    176: (2650, 5700, 6000),
    177: (600, 1400, 1650),
    178: (1150, 2950, 3600),
    179: (2450, 5350, 5700),
    180: (450, 1200, 1400),
    181: (2300, 4900, 5250),
    182: (700, 1700, 2000),
    183: (900, 2200, 2850),
    184: (950, 2200, 2450),
    185: (1800, 2200, 2600),
    186: (4200, 8900, 9400),
    187: (700, 2000, 2600),
    188: (1100, 2400, 2900),
    189: (1950, 4300, 5150),
    190: (3400, 4700, 5700),
    191: (3000, 6400, 6700),
    192: (600, 1600, 1850),
    193: (800, 2300, 2700),
    194: (2250, 4950, 5550),
    195: (4050, 5550, 6800),
    196: (2650, 5600, 5900),
    197: (900, 2350, 2700),
    198: (1700, 4000, 4750),
    199: (2250, 5300, 6100),
    200: (900, 2150, 2550),
}

# Limits measured by playtests (calibrate_limits.py): {level: moves, or seconds on a time level}.
# They replace the curriculum's limit after the goal is sized, so a collect level keeps the
# counts its curriculum limit gives unless GOAL_OVERRIDES names others.
LIMIT_OVERRIDES = {
    11: 15,
    12: 15,
    13: 15,
    15: 24,
    16: 27,
    17: 40,
    18: 40,
    19: 40,
    20: 23,
    23: 15,
    24: 34,
    26: 40,
    27: 40,
    29: 40,
    30: 15,
    31: 16,
    32: 15,
    33: 16,
    34: 19,
    35: 40,
    36: 15,
    37: 40,
    39: 40,
    40: 22,
    41: 15,
    42: 15,
    43: 17,
    44: 16,
    45: 19,
    46: 16,
    47: 21,
    48: 17,
    49: 18,
    50: 15,
    52: 15,
    54: 15,
    55: 40,
    56: 37,
    57: 33,
    59: 40,
    60: 15,
    64: 33,
    66: 60,
    67: 60,
    69: 60,
    71: 15,
    72: 16,
    73: 23,
    74: 15,
    75: 40,
    76: 33,
    77: 18,
    78: 40,
    79: 40,
    80: 40,
    82: 28,
    84: 21,
    85: 29,
    87: 31,
    88: 40,
    89: 36,
    90: 18,
    92: 20,
    93: 18,
    95: 24,
    96: 16,
    98: 39,
    99: 22,
    100: 25,
    101: 22,
    102: 17,
    103: 40,
    104: 36,
    106: 40,
    107: 19,
    108: 40,
    109: 25,
    111: 40,
    112: 22,
    113: 40,
    114: 40,
    115: 17,
    116: 40,
    118: 40,
    119: 40,
    120: 15,
    121: 26,
    122: 16,
    123: 40,
    124: 40,
    126: 60,
    127: 19,
    128: 40,
    129: 34,
    131: 28,
    132: 17,
    133: 40,
    134: 35,
    136: 40,
    137: 23,
    138: 40,
    139: 33,
    140: 15,
    141: 24,
    143: 19,
    144: 40,
    145: 40,
    146: 60,
    147: 24,
    149: 27,
    150: 18,
    151: 40,
    152: 18,
    153: 40,
    154: 40,
    156: 24,
    157: 22,
    158: 40,
    159: 37,
    160: 16,
    161: 40,
    162: 22,
    163: 40,
    164: 40,
    166: 75,
    167: 20,
    168: 40,
    169: 40,
    171: 40,
    172: 24,
    173: 40,
    174: 40,
    176: 40,
    177: 16,
    178: 40,
    179: 40,
    180: 15,
    181: 40,
    182: 25,
    183: 40,
    184: 40,
    186: 60,
    187: 24,
    188: 40,
    189: 35,
    191: 40,
    192: 28,
    193: 40,
    194: 40,
    196: 40,
    197: 28,
    198: 40,
    199: 40,
    200: 19,
}

# Goals measured by playtests (calibrate_limits.py): {level: (count, ...)}. A score level's one
# number is its points (star1), set so the bot wins it as often as target_win asks; a collect or
# ingredient level's are its counts, colours or kinds in curriculum order, changed only where
# the longest limit cannot make the goal fair.
GOAL_OVERRIDES = {
    14: (1900,),
    17: (21,),
    18: (31,),
    19: (32,),
    21: (3750,),
    22: (2400,),
    25: (2750,),
    26: (19,),
    28: (2100,),
    29: (35,),
    32: (3,),
    36: (2, 1),
    38: (1300,),
    39: (1, 2),
    41: (48,),
    42: (30,),
    51: (2550,),
    53: (2350,),
    55: (16,),
    58: (1900,),
    59: (16,),
    60: (55, 53),
    61: (5500,),
    62: (5550,),
    63: (6950,),
    65: (3900,),
    67: (52,),
    68: (3950,),
    70: (4000,),
    75: (33,),
    79: (34,),
    81: (3550,),
    83: (1550,),
    86: (1250,),
    91: (3500,),
    94: (1800,),
    96: (6,),
    97: (5600,),
    103: (1, 1),
    105: (2050,),
    106: (25,),
    108: (1, 1),
    110: (3850,),
    111: (13,),
    113: (1, 1),
    114: (18,),
    116: (40,),
    117: (3600,),
    118: (1, 2),
    119: (17,),
    124: (23,),
    125: (2750,),
    128: (29,),
    130: (2350,),
    133: (1, 1),
    135: (4000,),
    136: (17,),
    138: (1,),
    139: (25,),
    140: (32, 32),
    142: (2300,),
    144: (1, 2),
    145: (16,),
    146: (50,),
    148: (2700,),
    151: (44,),
    153: (1, 2),
    154: (28,),
    155: (2800,),
    158: (2, 2),
    161: (38,),
    163: (1, 2),
    164: (22,),
    165: (1600,),
    168: (1, 1),
    169: (22,),
    170: (2950,),
    171: (50,),
    173: (1, 1),
    174: (45,),
    175: (2400,),
    176: (36,),
    178: (1, 1),
    179: (33,),
    180: (29,),
    181: (29,),
    183: (1, 1),
    184: (8,),
    185: (1800,),
    188: (1,),
    189: (23,),
    190: (3400,),
    191: (40,),
    193: (1,),
    194: (30,),
    195: (4050,),
    196: (32,),
    198: (2, 2),
    199: (24,),
}


def points_per_move(colours, cells):
    return POINTS_PER_PIECE * PIECES_PER_MOVE[colours] * (cells / 81) ** BOARD_EXPONENT


def leftover_points(w, h):
    return POINTS_PER_PIECE * (w + h) / 2 * LEFTOVER_CASCADE


def clamp(value, lo, hi):
    return max(lo, min(hi, value))


def block_moves_needed(hits, colours):
    return (BLOCK_BASE_MOVES + hits * BLOCK_MOVES_PER_HIT) * COLOUR_EFFORT[colours]


def ingredient_moves_needed(count, rows):
    return INGREDIENT_BASE_MOVES + count * rows * INGREDIENT_MOVES_PER_ROW


def collect_rate(colours, cells, slots):
    """Wanted pieces per move for the average player, all slots together."""
    one = PIECES_PER_MOVE[colours] * (cells / 81) ** BOARD_EXPONENT / colours * COLLECT_FOCUS
    return one if slots == 1 else 2 * one * TWO_COLOUR_SHARE


def _round(value):
    return int(max(STAR_ROUNDING, math.floor(value / STAR_ROUNDING + 0.5) * STAR_ROUNDING))


def _rising(s1, s2, s3):
    s1, s2, s3 = _round(s1), _round(s2), _round(s3)
    s2 = max(s2, s1 + 2 * STAR_ROUNDING)
    s3 = max(s3, s2 + 2 * STAR_ROUNDING)
    return s1, s2, s3


def stars(level, goal, colours, cells, w, h, limit_moves, needed_moves, required_points, other_points,
          timed):
    """Star thresholds.  limit_moves is the limit in moves (a time limit converted)."""
    if level in STAR_OVERRIDES:
        return tuple(STAR_OVERRIDES[level])
    p = points_per_move(colours, cells)
    leftover = leftover_points(w, h)
    if goal == "score":
        e = p * limit_moves + 0.5 * other_points
        bonus = TIME_LEFTOVER_PIECES * leftover if timed else 0.0
        f1, f2, f3 = SCORE_STARS
        return _rising(f1 * e, f2 * e + 0.5 * bonus, f3 * e + bonus)
    g = GOAL_STARS
    spare = TIME_LEFTOVER_PIECES if timed else max(0.0, limit_moves - needed_moves)
    s1 = g["a1"] * p * needed_moves + g["b1"] * required_points
    s2 = g["a2"] * p * needed_moves + required_points + g["c2"] * other_points + g["d2"] * leftover * spare
    s3 = g["a3"] * p * needed_moves + required_points + other_points + g["d3"] * leftover * spare
    return _rising(s1, s2, s3)
