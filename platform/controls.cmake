# Sources of wk_platform are listed here.
