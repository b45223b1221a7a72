print("goo later")
